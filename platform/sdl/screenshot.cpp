/*
 * Reads a render target back as RGB pixels and saves them as a PNG by way of a temporary file.
 * SaveScreenshot picks a target of the design size, draws the world into it and lets SaveTargetPng
 * read it before the earlier target returns.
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

// The frame must already be drawn. The read has no rectangle, so it takes the whole viewport,
// which must fit in w x h or it would run past the buffer.
Outcome SaveTargetPng(SDL_Renderer* sdl, int w, int h, const std::filesystem::path& file) {
  // RGB without alpha: a screenshot is opaque.
  SurfacePtr pixels(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
  if (!pixels) return Failure(std::string("no memory for the screenshot: ") + SDL_GetError());
  if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGB24, pixels->pixels, pixels->pitch) != 0) {
    return Failure(std::string("cannot read the frame: ") + SDL_GetError());
  }
  auto cannotWrite = [&file](const std::string& why) { return Failure("cannot write " + file.string() + ": " + why); };
  // The picture goes to a new file of our own beside the target (made with
  // O_EXCL, so nothing planted under a guessed name is followed), then is
  // renamed onto the target, which is replaced only if it is a plain file.
  if (const Outcome target = CheckWriteTarget(file); !target) return cannotWrite(target.reason());
  // The same directory keeps the rename within one filesystem. "shot.png" becomes
  // "./shot.png.XXXXXX", and mkstemp overwrites the six X's in place.
  std::string tmpName = (file.has_parent_path() ? file : std::filesystem::path(".") / file).string() + ".XXXXXX";
  const int fd = mkstemp(tmpName.data());
  if (fd < 0) return cannotWrite(std::strerror(errno));
  const std::filesystem::path tmp = tmpName;
  std::error_code ignore;
  FILE* out = fdopen(fd, "wb");
  // SDL_TRUE makes `rw` close `out`, which in turn closes `fd`; until each wrapper exists, the one
  // beneath must be closed by hand.
  SDL_RWops* rw = out ? SDL_RWFromFP(out, SDL_TRUE) : nullptr;
  if (!rw) {
    // The message is built before the cleanup, which could change errno.
    Failure failed = cannotWrite(out ? SDL_GetError() : std::strerror(errno));
    if (out)
      std::fclose(out);
    else
      close(fd);
    std::filesystem::remove(tmp, ignore);
    return failed;
  }
  // The 1 has SDL_image close `rw`, so the data is written out before the rename and a failure
  // leaves just the name to remove.
  if (IMG_SavePNG_RW(pixels.get(), rw, 1) != 0) {
    Failure failed = cannotWrite(IMG_GetError());
    std::filesystem::remove(tmp, ignore);
    return failed;
  }
  std::error_code ec;
  // mkstemp creates the file readable by its owner alone; 0644 lets others read it.
  std::filesystem::permissions(tmp, std::filesystem::perms(0644), ec);
  // Checked again because the target may have changed while the picture was encoded.
  if (const Outcome target = CheckWriteTarget(file); !target) {
    std::filesystem::remove(tmp, ignore);
    return cannotWrite(target.reason());
  }
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    std::filesystem::remove(tmp, ignore);
    return cannotWrite(ec.message());
  }
  return {};
}

Outcome SaveScreenshot(SDL_Renderer* sdl, SdlRenderer& renderer, World& world, const std::filesystem::path& file) {
  int w = 0, h = 0;
  CurrentTargetSize(sdl, w, h);
  SDL_Texture* previous = SDL_GetRenderTarget(sdl);
  TexturePtr offscreen;
  // A 1280 x 720 output, for example, takes the offscreen path; a matching one is drawn directly.
  if (w != kDesignWidth || h != kDesignHeight) {
    offscreen.reset(
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kDesignWidth, kDesignHeight));
    if (!offscreen || SDL_SetRenderTarget(sdl, offscreen.get()) != 0) {
      return Failure(std::string("cannot draw offscreen for the screenshot: ") + SDL_GetError());
    }
  }
  renderer.Draw(world, DrawMode::Whole);
  Outcome saved = SaveTargetPng(sdl, kDesignWidth, kDesignHeight, file);
  // Comes after the save, which reads whichever target is current, and before `offscreen` is
  // destroyed on return.
  if (offscreen) SDL_SetRenderTarget(sdl, previous);
  return saved;
}

}  // namespace ovr
