#pragma once
// How the game window draws, and the size it opens at.
#include <SDL.h>

#include "app/cli.h"
#include "platform/sdl/sdl_ptr.h"

namespace ovr {

class Log;

// An accelerated renderer with vsync where the machine has a graphics
// device, else SDL's software renderer (without the OpenGL detour SDL takes
// by default, and without OpenGL drawn by the processor). SDL_RENDER_DRIVER
// chooses, when set, even OpenGL drawn by the processor. nullptr when
// nothing works.
RendererPtr MakeWindowRenderer(SDL_Window* window, Log& log);

// The smallest window the game's text can be read in; the window manager
// keeps the window at least this large.
inline constexpr int kMinWindowWidth = 960;
inline constexpr int kMinWindowHeight = 540;

// --windowed WxH, else 1280 x 720 shrunk to fit a small screen; never
// smaller than the minimum window.
void InitialWindowSize(const Options& options, int& w, int& h);

}  // namespace ovr
