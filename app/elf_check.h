#pragma once
// A look at a shared library's file before it is loaded. The dynamic loader
// maps a library's segments without checking that the file holds them, so a
// module cut short (an interrupted copy, a full disk) would crash the game
// with SIGBUS on first touch instead of failing to load.
#include <filesystem>
#include <string>

namespace ovr {

// Empty when `file` is an ELF shared object of this machine's word size
// whose header, program headers, loaded segments and section headers all lie
// inside the file; otherwise what is wrong with it.
std::string SharedObjectProblem(const std::filesystem::path& file);

}  // namespace ovr
