#include "app/launch_clock.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace ovr {
namespace {

// Made while the executable's statics are set up (the SDL module calls in
// here, so this is the executable's start, not the module's).
const std::chrono::steady_clock::time_point kProgramStart = std::chrono::steady_clock::now();

// Seconds since the epoch from "1766563200.123456" (a locale may write a comma).
bool ParseLaunch(const char* text, double& seconds) {
  std::string s = text ? text : "";
  for (char& c : s)
    if (c == ',') c = '.';
  char* end = nullptr;
  seconds = std::strtod(s.c_str(), &end);
  return !s.empty() && end && *end == '\0' && seconds > 0;
}

}  // namespace

double MsSinceLaunch() {
  double launch = 0;
  if (ParseLaunch(std::getenv(kBenchLaunchEnv), launch)) {
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return (now - launch) * 1e3;
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kProgramStart).count();
}

}  // namespace ovr
