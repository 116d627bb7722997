#include "platform/log_line.h"

#include <string>

namespace ovr {
namespace {

// This file sits at "platform/log_line.cpp" under the root: what precedes
// that in its own path is the root every other path is shown without.
std::string_view RootPrefix() {
  static const std::string_view prefix = [] {
    std::string_view self = std::source_location::current().file_name();
    constexpr std::string_view kSelf = "platform/log_line.cpp";
    return self.ends_with(kSelf) ? self.substr(0, self.size() - kSelf.size()) : std::string_view{};
  }();
  return prefix;
}

}  // namespace

std::string_view SourcePath(const std::source_location& at) {
  std::string_view path = at.file_name();
  const std::string_view root = RootPrefix();
  if (!root.empty() && path.starts_with(root)) path.remove_prefix(root.size());
  return path;
}

void LogLine(Log& log, LogLevel level, LogTag tag, std::string_view msg, const std::source_location& at) {
  std::string line;
  line.reserve(tag.name().size() + msg.size() + 48);
  line += '[';
  line += tag.name();
  line += "] ";
  line += msg;
  line += " (";
  line += SourcePath(at);
  line += ':';
  line += std::to_string(at.line());
  line += ')';
  log.Write(level, line);
}

}  // namespace ovr
