#pragma once
// What the game window's own keys and events do in this game.
#include "app/window_app.h"

namespace ovr {

// The M key toggles the game's one mute state (SoundManager Mute / UnMute,
// the same as the sound buttons), so the buttons always show what is heard.
WindowHooks GameWindowHooks();

}  // namespace ovr
