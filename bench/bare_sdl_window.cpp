// The baseline for measure_window.sh: a bare SDL2 program that opens a
// 1280 x 720 window with the software renderer, clears it, presents one
// frame and prints how long after start that was.
#include <SDL.h>

#include <chrono>
#include <cstdio>

namespace {
const auto kStart = std::chrono::steady_clock::now();
}

int main() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare_sdl_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 255, 244, 222, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kStart).count();
  std::fprintf(stderr, "[bench] first frame presented at %.1f ms\n", ms);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
