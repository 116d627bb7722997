#pragma once
// Whether a window can be asked for here, judged from the environment alone:
// checked before the data folder, the log or the store are touched, so a
// start without a display leaves nothing behind, and again by the window.
#include <cstdlib>
#include <string>

namespace ovr {

// Why no display is there; empty when one may be (a display is named, or a
// video driver was chosen with SDL_VIDEODRIVER).
inline std::string MissingDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && *driver != '\0') return {};
  if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) return {};
  return "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

// What the game says when it cannot open a window.
inline std::string NoDisplayMessage(const std::string& why) {
  return "cannot open a window: " + why +
         ".\nTo run without a display use: ovenrush --headless  (add --script FILE to drive it)";
}

}  // namespace ovr
