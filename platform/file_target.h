#pragma once
// Checks on a file the game is asked to write by name (the driver's
// screenshots): it is written beside the target and renamed onto it, so a
// target that is not a plain file (a device, a fifo, a folder, a symbolic
// link) would be replaced by the new file. Such targets are refused.
#include <filesystem>
#include <string>

#include "platform/outcome.h"

namespace ovr {

// Ok when `file` may be replaced by a new file: it does not exist yet, or it
// is a regular file; otherwise fails with why not. A symbolic link is
// refused whatever it points to.
Outcome CheckWriteTarget(const std::filesystem::path& file);

}  // namespace ovr
