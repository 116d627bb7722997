#pragma once
// Shared helpers of the core tests: stepping a headless world and reading
// its diagnostic log.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/world.h"

namespace ovr::testing_util {

inline constexpr double kFrame = 1.0 / 60;

// Advances `seconds` of real time in frames of 1/60 s.
inline void Run(World& world, double seconds) {
  const int frames = static_cast<int>(seconds / kFrame + 0.5);
  for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

// Every log line written since the last call.
inline std::vector<std::string> TakeLog(World& world) { return world.log().TakeRecent(); }

inline int CountLines(const std::vector<std::string>& lines, std::string_view exact) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), std::string(exact)));
}

inline bool AnyLineContains(const std::vector<std::string>& lines, std::string_view part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace ovr::testing_util
