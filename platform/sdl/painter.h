#pragma once
// Painting: draws the steps items were planned into (paint_step.h) on the
// renderer's current target, inside one clip rectangle at a time. Plain art
// is blitted straight onto a software target, after the renderer's queued
// drawing.
#include <SDL.h>

#include <vector>

#include "platform/sdl/paint_step.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"

namespace ovr {

class Painter {
 public:
  Painter(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& text)
      : renderer_(renderer), sprites_(sprites), text_(text) {}

  // `soft`: this frame's software target, or nullptr.
  void BeginFrame(SDL_Surface* soft) { soft_ = soft; }
  // Lifts the clip from the renderer and the software target.
  void EndFrame();
  // The whole output in `bar`, or, when an opaque picture will cover all of
  // `canvas`, only the bars beside it. True when the whole output was cleared.
  bool ClearOutput(SDL_Color bar, const SDL_Rect& canvas, int outputW, int outputH, bool covered);
  // Paints inside `clip` only from now on; with `bar`, fills it with that first.
  void Clip(const SDL_Rect& clip, const SDL_Color* bar);
  void Paint(const ItemPaint& item);

 private:
  void Blit(const PaintStep& step);
  // The step's texture, made from its surface if it has none yet.
  SDL_Texture* TextureOf(const PaintStep& step);

  SDL_Renderer* renderer_;
  SpriteCache& sprites_;
  TextCache& text_;
  SDL_Surface* soft_ = nullptr;
  SDL_Rect clip_{};      // the rectangle being painted (the canvas, or one changed rectangle)
  bool queued_ = false;  // renderer commands not yet flushed
  std::vector<int> indices_;
};

}  // namespace ovr
