#pragma once
// Screenshots of the design canvas: always a 1920 x 1080 PNG, whatever the
// size of the window.
#include <SDL.h>

#include <filesystem>
#include <string>

#include "platform/outcome.h"

namespace ovr {

class SdlRenderer;
class World;

// Draws the world and writes it to `file`. When the renderer's output is not
// 1920 x 1080 it draws into an offscreen texture of that size instead. The
// file appears whole or not at all; a failure says why.
Outcome SaveScreenshot(SDL_Renderer* sdl, SdlRenderer& renderer, World& world, const std::filesystem::path& file);

// Writes the pixels of the current render target (w x h) to `file` the same way.
Outcome SaveTargetPng(SDL_Renderer* sdl, int w, int h, const std::filesystem::path& file);

}  // namespace ovr
