#include "app/window_setup.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/log.h"

namespace ovr {
namespace {

// llvmpipe and friends: OpenGL drawn by the processor, which costs far more
// memory and start-up time than SDL's own software renderer for the same pixels.
bool IsSoftwareGl(SDL_Renderer* r) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  const char* name = reinterpret_cast<const char*>(getString(0x1F01));  // GL_RENDERER
  return name &&
         (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "Software Rasterizer"));
}

// Hardware OpenGL on Linux goes through a DRM device (or NVIDIA's own).
// Without one, trying OpenGL only loads Mesa's software rasteriser, which
// costs about 0.1 s and 60 MB before it is turned down.
bool NoGpuDevice() {
#if defined(__linux__)
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidia0", ec)) return false;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("card", 0) == 0) return false;
  return true;
#else
  return false;
#endif
}

}  // namespace

RendererPtr MakeWindowRenderer(SDL_Window* window, Log& log) {
  RendererPtr r;
  const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  bool softwareAsked = forced && std::strcmp(forced, "software") == 0;
  if (!softwareAsked && !(forced && *forced) && NoGpuDevice()) {
    log.Info("window: no graphics device; using the software renderer");
    softwareAsked = true;
  }
  if (!softwareAsked) {
    r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!r) r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED));
    // A driver named in SDL_RENDER_DRIVER is kept even then (to measure it, say).
    if (r && !(forced && *forced) && IsSoftwareGl(r.get())) {
      log.Info("window: OpenGL is drawn by the processor here; using the software renderer instead");
      r.reset();
    }
  }
  if (!r) {
    // Without this hint SDL puts the software renderer's frames through
    // OpenGL too, loading Mesa for nothing.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  }
  if (!r) return r;
  SDL_RendererInfo info;
  SDL_GetRendererInfo(r.get(), &info);
  bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  log.Info(std::string("window: renderer ") + info.name + (vsync ? ", vsync" : ", no vsync") +
           "; at most 60 frames a second");
  return r;
}

void InitialWindowSize(const Options& options, int& w, int& h) {
  if (options.windowed) {
    w = options.windowed->first;
    h = options.windowed->second;
  } else {
    w = 1280;
    h = 720;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
      // Keep the default window inside a small screen, in the canvas's shape.
      double fit = std::min({1.0, usable.w * 0.9 / w, usable.h * 0.9 / h});
      w = static_cast<int>(w * fit);
      h = static_cast<int>(h * fit);
    }
  }
  w = std::max(w, kMinWindowWidth);
  h = std::max(h, kMinWindowHeight);
}

}  // namespace ovr
