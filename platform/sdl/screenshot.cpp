/*
 * Turns what the renderer has drawn into a PNG file. SaveScreenshot picks a target of the design
 * size, has the renderer draw the world there, and passes the result to SaveTargetPng. That reads
 * the pixels back into a surface, encodes them into a temporary file and renames it into place.
 * After the temporary file exists, each failing path removes it and leaves its reason in the error
 * string.
 */
#include "platform/sdl/screenshot.h"

#include <SDL_image.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/file_target.h"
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
  // Rows are spaced by the surface's pitch, which can exceed w * 3: at w = 1366 a row has 4098
  // bytes but SDL pads it to 4100.
  if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGB24, pixels->pixels, pixels->pitch) != 0) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  // The picture goes to a new file of our own beside the target (made with
  // O_EXCL, so nothing planted under a guessed name is followed), then is
  // renamed onto the target, which is replaced only if it is a plain file.
  if (std::string unsafe = UnsafeWriteTarget(file); !unsafe.empty()) {
    error = "cannot write " + file.string() + ": " + unsafe;
    return false;
  }
  std::string tmpName = (file.has_parent_path() ? file : std::filesystem::path(".") / file).string() + ".XXXXXX";
  // Replaces the X's inside tmpName, so the real name can be read from it only after this call.
  const int fd = mkstemp(tmpName.data());
  if (fd < 0) {
    error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  const std::filesystem::path tmp = tmpName;
  std::error_code ignore;
  FILE* out = fdopen(fd, "wb");
  SDL_RWops* rw = out ? SDL_RWFromFP(out, SDL_TRUE) : nullptr;
  if (!rw) {
    error = "cannot write " + file.string() + ": " + (out ? SDL_GetError() : std::strerror(errno));
    // Once fdopen succeeds the stream owns fd, so exactly one of the two is closed.
    if (out)
      std::fclose(out);
    else
      close(fd);
    std::filesystem::remove(tmp, ignore);
    return false;
  }
  // The final 1 closes rw, and with it the stream and fd, so the data is flushed before the
  // rename.
  if (IMG_SavePNG_RW(pixels.get(), rw, 1) != 0) {
    error = "cannot write " + file.string() + ": " + IMG_GetError();
    std::filesystem::remove(tmp, ignore);
    return false;
  }
  std::error_code ec;
  // mkstemp creates the file readable by its owner only.
  std::filesystem::permissions(tmp, std::filesystem::perms(0644), ec);
  if (std::string unsafe = UnsafeWriteTarget(file); !unsafe.empty()) {
    error = "cannot write " + file.string() + ": " + unsafe;
    std::filesystem::remove(tmp, ignore);
    return false;
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    error = "cannot write " + file.string() + ": " + ec.message();
    std::filesystem::remove(tmp, ignore);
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
    offscreen.reset(
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kDesignWidth, kDesignHeight));
    if (!offscreen || SDL_SetRenderTarget(sdl, offscreen.get()) != 0) {
      error = std::string("cannot draw offscreen for the screenshot: ") + SDL_GetError();
      return false;
    }
  }
  renderer.Draw(world, DrawMode::Whole);
  bool ok = SaveTargetPng(sdl, kDesignWidth, kDesignHeight, file, error);
  // A null previous target means the window. Restored even when saving failed, and before
  // offscreen is destroyed on return.
  if (offscreen) SDL_SetRenderTarget(sdl, previous);
  return ok;
}

}  // namespace ovr
