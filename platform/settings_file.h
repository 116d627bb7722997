#pragma once
// Writing one setting back to "settings.ini" without disturbing the rest of
// the file: the player's comments, the other keys, lines the game does not
// understand (a key of a newer version, a typo) all stay as they are.
//
// The new text is written to a temporary file beside the old one, flushed to
// the disk and renamed over it, so a crash or a full disk at any moment leaves
// either the old file or the new one, never half of it.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/outcome.h"

namespace ovr {

// The text with `key = value` in place of the key's line: the first line of
// the key keeps its place, later lines of the same key are dropped (they would
// win at the next load); with no line of the key, one is appended. Every other
// line is kept byte for byte.
std::string ReplaceSettingLine(std::string_view text, std::string_view key, std::string_view value);

// Reads the file (a missing one counts as empty), replaces the key's line and
// writes it back atomically. On failure the file is untouched and the
// reason says why.
Outcome WriteSettingLine(const std::filesystem::path& file, std::string_view key, std::string_view value);

}  // namespace ovr
