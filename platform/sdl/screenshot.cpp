#include "platform/sdl/screenshot.h"

#include <SDL_image.h>

#include <system_error>

#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/sdl_renderer.h"

namespace ovr {

bool SaveTargetPng(SDL_Renderer* sdl, int w, int h, const std::filesystem::path& file, std::string& error) {
  // RGB without alpha: a screenshot is opaque.
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
  if (!pixels) {
    error = std::string("no memory for the screenshot: ") + SDL_GetError();
    return false;
  }
  if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGB24, pixels->pixels, pixels->pitch) != 0) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  std::filesystem::path tmp = file;
  tmp += ".part";
  if (IMG_SavePNG(pixels.get(), tmp.c_str()) != 0) {
    error = "cannot write " + file.string() + ": " + IMG_GetError();
    std::error_code ignore;
    std::filesystem::remove(tmp, ignore);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    error = "cannot write " + file.string() + ": " + ec.message();
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

bool SaveScreenshot(SDL_Renderer* sdl, SdlRenderer& renderer, World& world, const std::filesystem::path& file,
                    std::string& error) {
  int w = 0, h = 0;
  CurrentTargetSize(sdl, w, h);
  SDL_Texture* previous = SDL_GetRenderTarget(sdl);
  TexturePtr offscreen;
  if (w != kDesignWidth || h != kDesignHeight) {
    offscreen.reset(SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kDesignWidth,
                                      kDesignHeight));
    if (!offscreen || SDL_SetRenderTarget(sdl, offscreen.get()) != 0) {
      error = std::string("cannot draw offscreen for the screenshot: ") + SDL_GetError();
      return false;
    }
  }
  renderer.Draw(world);
  bool ok = SaveTargetPng(sdl, kDesignWidth, kDesignHeight, file, error);
  if (offscreen) SDL_SetRenderTarget(sdl, previous);
  return ok;
}

}  // namespace ovr
