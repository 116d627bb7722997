#pragma once
// The game window: shows the world, feeds it mouse, touch and keys, and
// steps it with real time. Returns the process exit status: 0 when the window
// was closed or the game asked to quit, 1 when there is no display or the
// window can't be made (with a message on standard error).
//
// Controls: mouse or touch to tap and drag, Escape = back, M = mute,
// F11 = full screen. In playback (WindowHooks::playFrames): Space = pause,
// right arrow = one frame, + / - = faster / slower, F11 = full screen.
#include <cstdint>
#include <functional>

#include "app/cli.h"
#include "app/replay/replay_format.h"

namespace ovr {

class World;

struct WindowHooks {
  // The M key (see GameWindowHooks); without a hook it does nothing.
  std::function<void()> onToggleMute;
  // Focus lost (false) and regained (true), e.g. for "back in the foreground".
  std::function<void(bool focused)> onFocusChanged;
  // After each presented frame, with the count so far (probes and benchmarks).
  std::function<void(uint64_t frames)> onFramePresented;
  // Every input the window hands to the game, before it is applied (the
  // session's recording).
  std::function<void(const replay::InputEvent& e)> onInput;
  // Playback of a recording instead of the player and the wall clock: the
  // window asks for the next `frames` frames (0: none, paused) and draws;
  // false once the recording has ended, which closes the window. Space
  // pauses, the right arrow steps one frame, + and - change the speed.
  std::function<bool(int frames)> playFrames;
};

// Runs until the window closes or world.quitRequested(). The world should be
// made with its audio backend (see platform/sdl/sdl_audio.h) and its first
// scene loaded. Sprites come from AssetDir()/sprites.
int RunWindow(World& world, const Options& options, const WindowHooks& hooks = {});

}  // namespace ovr
