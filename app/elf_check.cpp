/*
 * Compares what an ELF file's headers claim with the file's real size and returns the first
 * problem as a phrase, or an empty string. Each step relies on the one before: the header is
 * verified before its table offsets are used, and the program header table is bounded before it is
 * read.
 */
#include "app/elf_check.h"

#include <elf.h>
#include <link.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace ovr {
namespace {

constexpr unsigned char kOwnClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

// Subtracting after the first test avoids offset + length, which could wrap around for huge values
// and appear to fit.
bool Inside(uint64_t offset, uint64_t length, uint64_t size) { return offset <= size && length <= size - offset; }

}  // namespace

std::string SharedObjectProblem(const std::filesystem::path& file) {
  std::error_code ec;
  const uint64_t size = std::filesystem::file_size(file, ec);
  if (ec) return "cannot be read: " + ec.message();
  std::ifstream in(file, std::ios::binary);
  ElfW(Ehdr) header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return "is not a shared library (too short)";
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return "is not a shared library";
  if (header.e_ident[EI_CLASS] != kOwnClass || header.e_type != ET_DYN)
    return "is not a shared library for this machine";
  if (header.e_phentsize != sizeof(ElfW(Phdr)) ||
      !Inside(header.e_phoff, uint64_t{header.e_phnum} * sizeof(ElfW(Phdr)), size))
    return "is damaged (its program headers are cut off)";
  // A count of zero means there is no section table to check.
  if (header.e_shnum != 0 && !Inside(header.e_shoff, uint64_t{header.e_shnum} * header.e_shentsize, size))
    return "is damaged (cut short)";
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  in.seekg(static_cast<std::streamoff>(header.e_phoff));
  if (!in.read(reinterpret_cast<char*>(segments.data()),
               static_cast<std::streamsize>(segments.size() * sizeof(ElfW(Phdr)))))
    return "is damaged (its program headers cannot be read)";
  for (const auto& s : segments) {
    if (s.p_type != PT_LOAD && s.p_type != PT_DYNAMIC) continue;
    // Uses the size in the file, not in memory: the memory size may be larger, with the rest
    // zero-filled.
    if (!Inside(s.p_offset, s.p_filesz, size)) return "is damaged (cut short)";
  }
  return {};
}

}  // namespace ovr
