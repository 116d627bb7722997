/*
 * Checks that a file holds what its ELF headers claim, and looks up a note in one that does.
 * CheckSharedObject() relies on its order: the magic comes before the other header fields, and the
 * table's bounds before ReadSegments() sizes and reads it. ReadElfNote() does not repeat those
 * tests, so they must have passed first. Reads go by explicit offset, so the descriptor's own
 * position never moves.
 */
#include "app/elf_check.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace ovr {
namespace {

constexpr unsigned char kOwnClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
// Notes this large are not ours: a damaged size reads no further.
constexpr uint64_t kMaxNoteSegment = 1 << 16;

// Subtracts rather than adds, so a damaged offset near 2^64 cannot wrap into range. With size 100,
// offset 90 and length 20, the test 20 <= 10 fails.
bool Inside(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

bool ReadAt(int fd, void* out, size_t length, uint64_t offset) {
  auto* p = static_cast<char*>(out);
  while (length > 0) {
    const ssize_t n = ::pread(fd, p, length, static_cast<off_t>(offset));
    // A short read loops for the rest; 0 means the end of the file, so a range running past it
    // fails just as an error does.
    if (n <= 0) return false;
    p += n;
    length -= static_cast<size_t>(n);
    offset += static_cast<uint64_t>(n);
  }
  return true;
}

bool ReadSegments(int fd, const ElfW(Ehdr) & header, std::vector<ElfW(Phdr)>& segments) {
  segments.resize(header.e_phnum);
  return ReadAt(fd, segments.data(), segments.size() * sizeof(ElfW(Phdr)), header.e_phoff);
}

}  // namespace

Outcome CheckSharedObject(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Failure(std::string("cannot be read: ") + std::strerror(errno));
  const auto size = static_cast<uint64_t>(st.st_size);
  ElfW(Ehdr) header{};
  if (size < sizeof header || !ReadAt(fd, &header, sizeof header, 0))
    return Failure("is not a shared library (too short)");
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return Failure("is not a shared library");
  if (header.e_ident[EI_CLASS] != kOwnClass || header.e_type != ET_DYN)
    return Failure("is not a shared library for this machine");
  // ReadSegments() reads the table as an array of this machine's own struct, so the entry size
  // must match exactly.
  if (header.e_phentsize != sizeof(ElfW(Phdr)) ||
      !Inside(header.e_phoff, uint64_t{header.e_phnum} * sizeof(ElfW(Phdr)), size))
    return Failure("is damaged (its program headers are cut off)");
  // Linkers usually put the section headers last, so a truncated copy tends to show here. A count
  // of 0 leaves no table to check.
  if (header.e_shnum != 0 && !Inside(header.e_shoff, uint64_t{header.e_shnum} * header.e_shentsize, size))
    return Failure("is damaged (cut short)");
  std::vector<ElfW(Phdr)> segments;
  if (!ReadSegments(fd, header, segments)) return Failure("is damaged (its program headers cannot be read)");
  for (const auto& s : segments) {
    if (s.p_type != PT_LOAD && s.p_type != PT_DYNAMIC && s.p_type != PT_NOTE) continue;
    if (!Inside(s.p_offset, s.p_filesz, size)) return Failure("is damaged (cut short)");
  }
  return {};
}

Outcome CheckSharedObject(const std::filesystem::path& file) {
  // O_NONBLOCK keeps a fifo without a writer from blocking the open; its size of 0 then fails as
  // too short.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Failure(std::string("cannot be read: ") + std::strerror(errno));
  Outcome checked = CheckSharedObject(fd);
  ::close(fd);
  return checked;
}

std::optional<std::string> ReadElfNote(int fd, std::string_view name, uint32_t type) {
  ElfW(Ehdr) header{};
  std::vector<ElfW(Phdr)> segments;
  if (!ReadAt(fd, &header, sizeof header, 0) || !ReadSegments(fd, header, segments)) return std::nullopt;
  for (const auto& s : segments) {
    if (s.p_type != PT_NOTE || s.p_filesz > kMaxNoteSegment) continue;
    std::vector<char> bytes(s.p_filesz);
    if (!ReadAt(fd, bytes.data(), bytes.size(), s.p_offset)) continue;
    // Entries are padded to the segment's alignment (4, or 8 for some notes).
    const uint64_t align = s.p_align == 8 ? 8 : 4;
    auto padded = [align](uint64_t n) { return (n + align - 1) / align * align; };
    uint64_t at = 0;
    while (at + sizeof(ElfW(Nhdr)) <= bytes.size()) {
      ElfW(Nhdr) note{};
      std::memcpy(&note, bytes.data() + at, sizeof note);
      const uint64_t nameAt = at + sizeof note;
      // With 4-byte alignment, an entry at 0 with a 4-byte name and a 20-byte description has
      // nameAt 12 and descAt 16, and the next entry starts at 36.
      const uint64_t descAt = nameAt + padded(note.n_namesz);
      // This bounds the name too, as it ends by descAt. Past a damaged size the next entry cannot
      // be found, so the rest of this segment is dropped and the next segment tried.
      if (descAt > bytes.size() || note.n_descsz > bytes.size() - descAt) break;
      if (note.n_type == type && std::string_view(bytes.data() + nameAt, note.n_namesz) == name)
        return std::string(bytes.data() + descAt, note.n_descsz);
      at = descAt + padded(note.n_descsz);
    }
  }
  return std::nullopt;
}

}  // namespace ovr
