#pragma once

// The diagnostic log: lines for developers, never shown to the player.
// Each line reads "[info] msg", "[warning] msg" or "[error] msg". Lines go to
// standard error (unless echo is off), to an optional log file, and to a short
// in-memory backlog that the automation driver's `log` command drains.

#include <array>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ovr {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

class Log {
 public:
  // How many lines TakeRecent keeps at most; older ones are dropped first.
  static constexpr std::size_t kRecentLimit = 1000;

  Log() = default;
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  void Info(std::string_view msg) { Write(LogLevel::Info, msg); }
  void Warning(std::string_view msg) { Write(LogLevel::Warning, msg); }
  void Error(std::string_view msg) { Write(LogLevel::Error, msg); }

  // Writes one line. Line breaks and other control characters inside `msg`
  // are escaped so that one call is always one line.
  void Write(LogLevel level, std::string_view msg);

  void SetEcho(bool toStderr);

  // Appends to `file` (created with mode 0600; an existing file is given
  // that mode). A link or other non-regular file at that name is moved aside
  // to "<file>.corrupt-<time>", never followed. On failure the log keeps
  // working without a file, writes a warning and returns false.
  bool OpenFile(const std::filesystem::path& file);

  // Lines written since the previous call, oldest first.
  std::vector<std::string> TakeRecent();

  std::size_t Count(LogLevel level) const;

 private:
  mutable std::mutex mutex_;
  bool echo_ = true;
  std::FILE* file_ = nullptr;
  std::deque<std::string> recent_;
  std::array<std::size_t, 3> counts_{};
};

}  // namespace ovr
