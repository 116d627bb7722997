/*
 * Finds the GNU build-id by walking the program's note segments in memory, turns it into lowercase
 * hex and keeps the result for later calls.
 */
#include "app/replay/build_id.h"

#include <elf.h>
#include <link.h>

#include <cstring>

namespace ovr::replay {

namespace {

// The build-id note of the main program (the first object dl_iterate_phdr lists).
int FindBuildId(dl_phdr_info* info, size_t, void* out) {
  auto& id = *static_cast<std::string*>(out);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    // Segment addresses in the program header are relative to where the object was loaded, so the
    // load base is added.
    const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
    const unsigned char* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, p, sizeof note);
      const unsigned char* name = p + sizeof note;
      // Name and descriptor are padded to four bytes: a size of 5 takes 8, a size of 20 stays 20.
      const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
      const unsigned char* next = desc + ((note.n_descsz + 3) & ~3u);
      // A note running past its segment ends this segment only; the next one is still searched.
      if (next > end) break;
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        static const char kHex[] = "0123456789abcdef";
        for (unsigned k = 0; k < note.n_descsz; ++k) {
          id.push_back(kHex[desc[k] >> 4]);
          id.push_back(kHex[desc[k] & 15]);
        }
        return 1;
      }
      p = next;
    }
  }
  // A non-zero return stops dl_iterate_phdr.
  return 1;  // only the main program is looked at
}

}  // namespace

std::string GameVersion() { return OVR_VERSION; }

const std::string& BuildId() {
  static const std::string id = [] {
    std::string found;
    dl_iterate_phdr(FindBuildId, &found);
    return found.empty() ? std::string("unknown") : found;
  }();
  return id;
}

}  // namespace ovr::replay
