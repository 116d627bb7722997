#pragma once
// The game window: shows the world, feeds it mouse, touch and keys, and
// steps it with real time. Returns the process exit status: 0 when the window
// was closed or the game asked to quit, 1 when there is no display or the
// window can't be made (with a message on standard error).
//
// Controls: mouse or touch to tap and drag, Escape = back, M = mute,
// F11 = full screen.
#include <cstdint>
#include <functional>

#include "app/cli.h"

namespace ovr {

class World;

struct WindowHooks {
  // The M key (see GameWindowHooks); without a hook it does nothing.
  std::function<void()> onToggleMute;
  // Focus lost (false) and regained (true), e.g. for "back in the foreground".
  std::function<void(bool focused)> onFocusChanged;
  // After each presented frame, with the count so far (probes and benchmarks).
  std::function<void(uint64_t frames)> onFramePresented;
};

// Runs until the window closes or world.quitRequested(). The world should be
// made with its audio backend (see platform/sdl/sdl_audio.h) and its first
// scene loaded. Sprites come from AssetDir()/sprites.
int RunWindow(World& world, const Options& options, const WindowHooks& hooks = {});

}  // namespace ovr
