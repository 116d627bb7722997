// SdlRenderer::DrawBackdrop: the bottom picture alone, shown while the rest
// of a first frame (its other art and its text) is rasterised.
#include "platform/log.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/world.h"

namespace ovr {

bool SdlRenderer::DrawBackdrop(World& world) {
  int w = 0, h = 0;
  CurrentTargetSize(renderer_, w, h);
  letterbox_ = Letterbox::Fit(w, h);
  camera_ = world.input().camera();
  canvas_ = SDL_Rect{letterbox_.contentX(), letterbox_.contentY(), letterbox_.contentW(), letterbox_.contentH()};
  soft_ = config_.softwareTarget && !SDL_GetRenderTarget(renderer_) ? config_.softwareTarget() : nullptr;
  if (soft_ && (soft_->w != w || soft_->h != h)) soft_ = nullptr;
  sprites_.setBlitTarget(soft_);
  TakeDrawOrder(world);

  bool drawn = false;
  Log& log = world.log();
  painter_.BeginFrame(soft_);
  if (!items_.empty() && !items_.front().text) {
    const DrawItem& item = items_.front();
    // Placed as the next Draw places an element it sees for the first time,
    // so that frame finds this art in the cache at the same size.
    Placement p = Place(*item.element, item.screenSpace, true);
    p.alpha = item.element->worldAlpha();
    placements_.assign(1, p);
    placedAt_.assign(items_.size(), 0);  // the next Draw places every item
    paints_.resize(1);
    planner_.BeginFrame(soft_ != nullptr, frame_);
    planner_.Plan(item, p, nullptr, log, paints_.front());
    if (CanvasCovered()) {
      painter_.ClearOutput(config_.barColor, canvas_, w, h, true);  // the bars beside the canvas
      painter_.Clip(canvas_, nullptr);
      painter_.Paint(paints_.front());
      drawn = true;
    }
  }
  painter_.EndFrame();
  soft_ = nullptr;
  sprites_.setBlitTarget(nullptr);
  // What is on the target now is no frame the next Draw could change in places.
  record_.Forget();
  whole_ = drawn;
  damage_.clear();
  if (drawn) damage_.push_back(SDL_Rect{0, 0, w, h});
  return drawn;
}

}  // namespace ovr
