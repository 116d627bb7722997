#pragma once
// Whether a window can be asked for here: checked before the data folder, the
// log or the store are touched, so a start without a display leaves nothing
// behind, and again by the window.
#include <string>

#include "platform/outcome.h"

namespace ovr {

// Ok when a display may be there: a video driver was chosen with
// SDL_VIDEODRIVER, or DISPLAY or WAYLAND_DISPLAY names a display whose server
// listens on its local socket (looked up, not connected to; a display on
// another host is not probed); otherwise fails with why none is.
Outcome CheckDisplay();

// What the game says when it cannot open a window.
std::string NoDisplayMessage(const std::string& why);

}  // namespace ovr
