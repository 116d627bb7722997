/*
 * Turns each message into one escaped, level-tagged line and hands it to standard error, an
 * optional file and a bounded backlog, counting it by level. One mutex guards the counts, the echo
 * flag, the file and the backlog, so lines from several threads do not interleave within a sink.
 */
#include "platform/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

#include "platform/private_files.h"

namespace ovr {

namespace {

std::string FormatLine(LogLevel level, std::string_view msg) {
  std::string line;
  line.reserve(msg.size() + 12);
  line += '[';
  line += LogLevelName(level);
  line += "] ";
  for (char c : msg) {
    // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and mistaken for control
    // characters below 0x20.
    const auto u = static_cast<unsigned char>(c);
    if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else if (u < 0x20 && c != '\t') {
      line += '?';
    } else if (u == 0x7f) {
      line += '?';
    } else {
      line += c;
    }
  }
  return line;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "info";
}

Log::~Log() {
  if (file_ != nullptr) std::fclose(file_);
}

void Log::Write(LogLevel level, std::string_view msg) {
  const std::string line = FormatLine(level, msg);
  std::lock_guard lock(mutex_);
  ++counts_[static_cast<std::size_t>(level)];
  if (echo_) {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  if (file_ != nullptr) {
    std::fprintf(file_, "%s\n", line.c_str());
    // Flushed per line, so that lines already written are not lost in the stdio buffer if the
    // process crashes.
    std::fflush(file_);
  }
  recent_.push_back(line);
  while (recent_.size() > kRecentLimit) recent_.pop_front();
}

void Log::SetEcho(bool toStderr) {
  std::lock_guard lock(mutex_);
  echo_ = toStderr;
}

bool Log::OpenFile(const std::filesystem::path& file) {
  // A link or any other non-regular file planted at the log's name is moved
  // aside, never written through.
  if (const std::string kind = private_files::NonRegularKind(file); !kind.empty()) {
    // False leaves the database companion files alone, since a log has none. The lock is not held
    // yet: Warning goes through Write, which takes the same non-recursive mutex.
    if (const auto aside = private_files::MoveAside(file, false)) {
      Warning("log: " + file.string() + " was " + kind + "; moved it to " + aside->string());
    } else {
      Warning("log: " + file.string() + " is " + kind + " and could not be moved aside (" + aside.reason() +
              "); logging to standard error only");
      return false;
    }
  }
  const private_files::FileOpen opened = private_files::OpenPrivateFile(file, O_WRONLY | O_APPEND);
  std::FILE* f = opened.fd >= 0 ? ::fdopen(opened.fd, "a") : nullptr;
  if (f == nullptr) {
    // The reason is taken before close, which may overwrite errno. A failed fdopen leaves the
    // descriptor with the caller, hence the close here.
    const std::string why = opened.fd >= 0 ? std::strerror(errno) : opened.outcome.reason();
    if (opened.fd >= 0) ::close(opened.fd);
    Warning("log: cannot open log file " + file.string() + ": " + why + "; logging to standard error only");
    return false;
  }
  // Locked only for the swap, so no writer can be using the old file while it is closed.
  std::lock_guard lock(mutex_);
  if (file_ != nullptr) std::fclose(file_);
  file_ = f;
  return true;
}

std::vector<std::string> Log::TakeRecent() {
  std::lock_guard lock(mutex_);
  // Moves the strings out, then clears the emptied entries; the level counts are not reset.
  std::vector<std::string> out(std::make_move_iterator(recent_.begin()), std::make_move_iterator(recent_.end()));
  recent_.clear();
  return out;
}

std::size_t Log::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  return counts_[static_cast<std::size_t>(level)];
}

}  // namespace ovr
