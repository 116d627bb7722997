#pragma once
// Checks on a file the game is asked to write by name (the driver's
// screenshots): it is written beside the target and renamed onto it, so a
// target that is not a plain file (a device, a fifo, a folder, a symbolic
// link) would be replaced by the new file. Such targets are refused.
#include <filesystem>
#include <string>

namespace ovr {

// Why `file` must not be replaced by a new file, or empty when it may: it
// does not exist yet, or it is a regular file. A symbolic link is refused
// whatever it points to.
std::string UnsafeWriteTarget(const std::filesystem::path& file);

}  // namespace ovr
