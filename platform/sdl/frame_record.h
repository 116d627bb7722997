#pragma once
// The record of the last frame drawn on the usual target: what each item
// looked like and where it painted, so that the next frame draws again only
// the rectangles whose pixels may differ.
#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/draw_list.h"
#include "platform/sdl/damage.h"
#include "platform/sdl/paint_step.h"
#include "platform/sdl/text_cache.h"
#include "platform/ui.h"

namespace ovr {

// Everything about an item that its pixels depend on.
struct Look {
  Placement p;
  bool sprite = false, image = false, text = false;
  NameId spriteArt = 0, imageArt = 0;  // interned names
  Color spriteTint, imageTint;
  bool spriteFlip = false;
  FillMethod fill = FillMethod::None;
  int origin = 0;
  float amount = 1;
  TextStyle style;
  Uint8 textAlpha = 0;
  bool operator==(const Look&) const = default;
};
// `style`: the item's label style this frame, nullptr when no label shows.
void TakeLook(const DrawItem& item, const Placement& p, const TextStyle* style, Look& out);

// What a frame was drawn on: a frame's record only serves the next frame on
// the same target, whose pixels are still the ones it left.
struct DrawTarget {
  SDL_Texture* texture = nullptr;  // the render target (nullptr: the output)
  SDL_Surface* surface = nullptr;  // the software target blitted onto, if any
  int w = 0, h = 0;
  bool operator==(const DrawTarget&) const = default;
};

class FrameRecord {
 public:
  // This frame's n items, each to be filled in through look() and footprint().
  void Begin(std::size_t n);
  Look& look(std::size_t i) { return looks_[i]; }
  Footprint& footprint(std::size_t i) { return feet_[i]; }

  // Whether this frame on `target` is drawn whole (`whole`: asked for).
  // Otherwise `damage` holds the rectangles within `canvas` that changed
  // since the kept frame; none when nothing did. Items flagged in
  // `unchanged` (by index, the list being the kept frame's) are taken as
  // looking as they did without comparing their looks.
  bool NeedsWhole(bool whole, const DrawTarget& target, const SDL_Rect& canvas, const std::vector<char>& unchanged,
                  std::vector<SDL_Rect>& damage);
  // This frame becomes the one the next is compared with.
  void Keep(const DrawTarget& target);
  // The target's pixels may be lost: the next frame is drawn whole.
  void Forget() { valid_ = false; }
  const DrawTarget& target() const { return target_; }

 private:
  std::vector<Footprint> feet_, feetBefore_;
  std::vector<Look> looks_, looksBefore_;
  bool valid_ = false;
  DrawTarget target_;
  DamageFinder finder_;
};

}  // namespace ovr
