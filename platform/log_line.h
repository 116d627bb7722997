#pragma once
// Log lines from game code: a tag naming the part that writes, the message,
// and the place in the source that wrote it, in one call:
//
//   LogWarning(world().log(), "Oven", "'" + path + "' bakes without a pizza in it");
//   -> "[warning] [Oven] 'Root/…/Baking' bakes without a pizza in it (kitchen/oven/pizza_in_oven.cpp:84)"
//
// Tags are PascalCase words or type names ("Level", "Oven", "MenuManager");
// a tag in another casing fails the build. Fixed texts that must stand as
// they are (the Singleton messages) are written with Log's own calls.
#include <source_location>
#include <string_view>

#include "platform/log.h"

namespace ovr {

class LogTag {
 public:
  // Only string literals and constants reach here, so the check runs at compile time.
  consteval LogTag(const char* name) : name_(name) {  // NOLINT: implicit on purpose
    if (name[0] < 'A' || name[0] > 'Z') throw "log tags start with a capital letter";
    for (const char* c = name; *c; ++c)
      if (!((*c >= 'A' && *c <= 'Z') || (*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9')))
        throw "log tags are one PascalCase word: letters and digits only";
  }
  std::string_view name() const { return name_; }

 private:
  const char* name_;
};

// The source path of `at` from the project's root ("level/setup.cpp").
std::string_view SourcePath(const std::source_location& at);

void LogLine(Log& log, LogLevel level, LogTag tag, std::string_view msg, const std::source_location& at);

inline void LogInfo(Log& log, LogTag tag, std::string_view msg,
                    const std::source_location& at = std::source_location::current()) {
  LogLine(log, LogLevel::Info, tag, msg, at);
}
inline void LogWarning(Log& log, LogTag tag, std::string_view msg,
                       const std::source_location& at = std::source_location::current()) {
  LogLine(log, LogLevel::Warning, tag, msg, at);
}
inline void LogError(Log& log, LogTag tag, std::string_view msg,
                     const std::source_location& at = std::source_location::current()) {
  LogLine(log, LogLevel::Error, tag, msg, at);
}

}  // namespace ovr
