#pragma once
// A look at a shared library's file before it is loaded. The dynamic loader
// maps a library's segments without checking that the file holds them, so a
// module cut short (an interrupted copy, a full disk) would crash the game
// with SIGBUS on first touch instead of failing to load.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/outcome.h"

namespace ovr {

// Ok when the open file `fd` is an ELF shared object of this machine's word
// size whose header, program headers, loaded segments and section headers
// all lie inside the file; otherwise fails with what is wrong with it.
Outcome CheckSharedObject(int fd);
// The same for a file by name.
Outcome CheckSharedObject(const std::filesystem::path& file);

// The description of the first note of owner `name` (with its terminating
// zero) and `type` in the note segments of the shared object `fd`, which
// CheckSharedObject() accepted; none when it has no such note.
std::optional<std::string> ReadElfNote(int fd, std::string_view name, uint32_t type);

}  // namespace ovr
