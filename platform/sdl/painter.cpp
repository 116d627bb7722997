/*
 * Turns planned steps into SDL calls, with two routes onto a software target: renderer commands,
 * which SDL queues, and direct surface blits, which act at once. `queued_` says that commands may
 * be waiting, so a blit flushes them first and the drawing order holds. BeginFrame comes first,
 * then ClearOutput if the bars need painting, then Clip ahead of the Paint calls it bounds, and
 * EndFrame last.
 */
#include "platform/sdl/painter.h"

namespace ovr {

void Painter::EndFrame() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (soft_) SDL_SetClipRect(soft_, nullptr);
  soft_ = nullptr;
}

bool Painter::ClearOutput(SDL_Color bar, const SDL_Rect& canvas, int outputW, int outputH, bool covered) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
  // Without blending, the bar colour replaces what the last frame left there.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  queued_ = true;
  if (!covered) {
    SDL_RenderClear(renderer_);
    return true;
  }
  const int ow = outputW, oh = outputH;
  // Top and bottom span the full width, the sides only the canvas's height, so no two overlap.
  // With a 1920 x 1200 output and a canvas at (0, 60) of 1920 x 1080, top and bottom are 60 high
  // and the sides have width 0, so they are skipped.
  const SDL_Rect bars[] = {{0, 0, ow, canvas.y},
                           {0, canvas.y + canvas.h, ow, oh - canvas.y - canvas.h},
                           {0, canvas.y, canvas.x, canvas.h},
                           {canvas.x + canvas.w, canvas.y, ow - canvas.x - canvas.w, canvas.h}};
  for (const SDL_Rect& r : bars)
    if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
  return false;
}

void Painter::Clip(const SDL_Rect& clip, const SDL_Color* bar) {
  clip_ = clip;
  SDL_RenderSetClipRect(renderer_, &clip_);
  // Set even without a fill: the next Blit then also copies the new `clip_` to the surface.
  queued_ = true;
  if (!bar) return;
  SDL_SetRenderDrawColor(renderer_, bar->r, bar->g, bar->b, 255);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderFillRect(renderer_, &clip_);
}

SDL_Texture* Painter::TextureOf(const PaintStep& step) {
  if (step.texture) return step.texture;
  return step.label ? text_.TextureFor(step.label) : sprites_.TextureFor(step.rle);
}

void Painter::Blit(const PaintStep& step) {
  if (queued_) {
    SDL_RenderFlush(renderer_);
    queued_ = false;
    // The renderer sets the surface's clip as it draws; blits keep to the
    // rectangle being painted.
    SDL_SetClipRect(soft_, &clip_);
  }
  // SDL_BlitSurface writes the clipped rectangle back into its destination argument, so it gets
  // copies and the step stays reusable.
  SDL_Rect s = step.src, d = step.dst;
  SDL_BlitSurface(step.rle, &s, soft_, &d);
}

void Painter::Paint(const ItemPaint& item) {
  for (const PaintStep& step : item.steps) {
    switch (step.kind) {
      case PaintStep::Kind::Fill: {
        const SDL_Color& c = step.colour;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRect(renderer_, &step.dst);
        break;
      }
      case PaintStep::Kind::Blit:
        if (soft_) {
          Blit(step);
          // Skips the `queued_ = true` below, so a run of blits flushes once.
          continue;
        }
        [[fallthrough]];  // a target without a surface: copied instead
      case PaintStep::Kind::Copy:
      case PaintStep::Kind::Turned: {
        SDL_Texture* tex = TextureOf(step);
        if (!tex) continue;
        // These settings stay on the texture, which other steps may share, so each step sets all
        // of them.
        SDL_SetTextureBlendMode(tex, step.blend);
        SDL_SetTextureColorMod(tex, step.colour.r, step.colour.g, step.colour.b);
        SDL_SetTextureAlphaMod(tex, step.colour.a);
        // A source of zero width stands for the whole texture.
        const SDL_Rect* src = step.src.w > 0 ? &step.src : nullptr;
        if (step.kind == PaintStep::Kind::Turned)
          SDL_RenderCopyExF(renderer_, tex, src, &step.turnedDst, step.angle, &step.pivot, step.flip);
        else
          SDL_RenderCopy(renderer_, tex, src, &step.dst);
        break;
      }
      case PaintStep::Kind::Fan: {
        // Geometry ignores the texture's colour modulation; the tint is on the vertices.
        SDL_SetTextureBlendMode(step.texture, step.blend);
        SDL_SetTextureColorMod(step.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(step.texture, 255);
        indices_.clear();
        // Five vertices give (0,1,2), (0,2,3), (0,3,4). The last rim vertex is not joined to the
        // first, so a closed shape must repeat that point.
        for (int i = 1; i + 1 < static_cast<int>(item.fan.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
        SDL_RenderGeometry(renderer_, step.texture, item.fan.data(), static_cast<int>(item.fan.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        break;
      }
    }
    queued_ = true;
  }
}

}  // namespace ovr
