#pragma once
// Measuring: turns a drawn item at its placement into the steps it paints
// (paint_step.h), fetching its art and its label's texture, and notes where
// those steps paint. Nothing is drawn here.
#include <cstdint>
#include <string>

#include "platform/draw_list.h"
#include "platform/sdl/fill_shape.h"
#include "platform/sdl/paint_step.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"
#include "platform/sdl/tint_cache.h"

namespace ovr {

class Log;

class ItemPlanner {
 public:
  ItemPlanner(SpriteCache& sprites, TextCache& text, TintCache& tints)
      : sprites_(sprites), text_(text), tints_(tints) {}

  // `blitting`: this frame has a software target that plain art may be
  // blitted onto directly.
  void BeginFrame(bool blitting, uint64_t frame);
  // The item's steps, replacing what `out` held. `style`: its label's style
  // this frame, nullptr when no label shows.
  void Plan(const DrawItem& item, const Placement& p, const TextStyle* style, Log& log, ItemPaint& out);

  // Upright copies this frame whose source and destination sizes differ.
  std::size_t stretched() const { return stretched_; }
  // Placeholders for missing art planned so far, all frames.
  uint64_t placeholders() const { return placeholders_; }

  // Where an upright, unmirrored copy of `src` (the `part` of a tw x th
  // texture) lands: 1:1 when the art was rasterised at its drawn size.
  static SDL_Rect UprightDst(const Placement& p, int tw, int th, const SDL_Rect& src, const UnitRect& part);

 private:
  // `mayCover`: the item's first picture, shown whole, which may be opaque
  // art over the whole canvas.
  // `art`: the sprite's interned name.
  void PlanPicture(ItemPaint& out, const Placement& p, const std::string& sprite, NameId art, Color tint,
                   FillMethod fill, int origin, float amount, bool mayCover, Log& log);
  void PlanQuad(ItemPaint& out, SDL_Texture* tex, SDL_Surface* rle, NameId art, const Placement& p,
                const UnitRect& part, Color tint, SDL_BlendMode blend);
  void PlanFan(ItemPaint& out, SDL_Texture* tex, const Placement& p, const std::vector<Vec2>& fan, Color tint,
               SDL_BlendMode blend);
  void PlanLabel(ItemPaint& out, const Placement& p, const Text& text, const TextStyle& style, Log& log);
  static void Add(ItemPaint& out, const PaintStep& step, const SDL_Rect& bounds, bool exact);

  SpriteCache& sprites_;
  TextCache& text_;
  TintCache& tints_;
  bool blitting_ = false;
  uint64_t frame_ = 0;
  std::size_t stretched_ = 0;
  uint64_t placeholders_ = 0;
};

}  // namespace ovr
