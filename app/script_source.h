#pragma once
// Opening the driver's script file (--script FILE). A fifo is opened without
// blocking: the game waits up to a limit for a program to open it for
// writing, and says so instead of hanging when none does.
#include <filesystem>
#include <istream>
#include <memory>
#include <string>

#include "platform/outcome.h"

namespace ovr {

inline constexpr double kScriptWriterWaitSeconds = 10;

// The script's stream, or why it can't be read, naming the file.
Result<std::unique_ptr<std::istream>> OpenScriptFile(const std::filesystem::path& file,
                                                     double writerWaitSeconds = kScriptWriterWaitSeconds);

}  // namespace ovr
