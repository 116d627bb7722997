// The baseline for the measuring scripts: a bare SDL2 program that opens a
// window (1280 x 720 unless --size WxH) with the software renderer, clears
// it, presents a frame and prints how long after launch that was. With
// --frames N it clears and presents N frames, then prints, in the game's own
// format, the processor time per frame after the first 60 and its peak
// resident memory. --sound also opens SDL's audio device, playing silence,
// as the game keeps it open (the reference for the game's memory).
#include <SDL.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/launch_clock.h"

namespace {
double CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}
}  // namespace

int main(int argc, char** argv) {
  int w = 1280, h = 720;
  long frames = 1;
  bool sound = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--size") && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2)
      ++i;
    else if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
      frames = std::atol(argv[++i]);
    else if (!std::strcmp(argv[i], "--sound"))
      sound = true;
    else {
      std::fprintf(stderr, "usage: bare_sdl_window [--size WxH] [--frames N] [--sound]\n");
      return 2;
    }
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_AudioDeviceID audio = 0;
  if (sound) {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = [](void*, Uint8* stream, int len) { SDL_memset(stream, 0, static_cast<size_t>(len)); };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || (audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0)) == 0) {
      std::fprintf(stderr, "bare_sdl_window: no sound: %s\n", SDL_GetError());
      return 1;
    }
    SDL_PauseAudioDevice(audio, 0);
  }
  double cpuAtWarm = 0;
  for (long f = 1; f <= frames; ++f) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
    }
    SDL_SetRenderDrawColor(renderer, 255, 244, 222, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (f == 1) {
      // From launch, on the same clock as the game's figure.
      std::fprintf(stderr, "[bench] first frame presented at %.1f ms\n", ovr::MsSinceLaunch());
    }
    if (f == 60) cpuAtWarm = CpuMs();
  }
  if (frames > 60) {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::fprintf(stderr, "[bench] frames %ld, cpu per frame %.3f ms, peak rss %.1f MiB\n", frames,
                 (CpuMs() - cpuAtWarm) / static_cast<double>(frames - 60), static_cast<double>(u.ru_maxrss) / 1024.0);
  }
  if (audio) SDL_CloseAudioDevice(audio);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
