/*
 * Turns one drawn item into paint steps without drawing any of them. BeginFrame sets the frame
 * number and blitting mode that the later Plan calls read. Plan then takes the item's sprite, its
 * image and its label in that order, so the order of the steps is the order of painting. Pictures
 * go through PlanPicture, which settles colour, blending and fill and ends in a plain rectangle,
 * PlanQuad or PlanFan; labels go through PlanLabel. Each step is stored by Add, which also grows
 * the item's footprint.
 */
#include "platform/sdl/item_planner.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/sdl_colour.h"
#include "platform/ui.h"

namespace ovr {
namespace {

// The whole pixels a rectangle turned by `angle` degrees about `pivot` (from
// its corner) may touch, with a margin for the rotation's rounding.
SDL_Rect TurnedBounds(const SDL_FRect& r, SDL_FPoint pivot, double angle) {
  // Added on each side after rounding outwards: an upright 10 x 10 rectangle at (5, 5) gives {3,
  // 3, 14, 14}.
  constexpr int kMargin = 2;
  const double rad = angle * 3.14159265358979 / 180.0;
  const double cs = std::cos(rad), sn = std::sin(rad);
  const double cx = r.x + pivot.x, cy = r.y + pivot.y;
  double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
  for (double x : {static_cast<double>(r.x), static_cast<double>(r.x) + r.w})
    for (double y : {static_cast<double>(r.y), static_cast<double>(r.y) + r.h}) {
      // Corners are turned about the pivot in output coordinates. With y pointing down, a positive
      // angle turns clockwise, as SDL's rotated copy does.
      double dx = x - cx, dy = y - cy;
      double rx = cx + dx * cs - dy * sn, ry = cy + dx * sn + dy * cs;
      x0 = std::min(x0, rx), x1 = std::max(x1, rx), y0 = std::min(y0, ry), y1 = std::max(y1, ry);
    }
  // Far outside any output: keep the integers in range.
  auto clampInt = [](double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); };
  int ix0 = clampInt(std::floor(x0)) - kMargin, iy0 = clampInt(std::floor(y0)) - kMargin;
  int ix1 = clampInt(std::ceil(x1)) + kMargin, iy1 = clampInt(std::ceil(y1)) + kMargin;
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// Multiplies a 0..1 tint by a 0..255 colour, channel by channel: a red of 0.5 over a byte of 51
// gives 0.1. Alpha is multiplied too, so fading still works.
Color TintedBy(Color tint, SDL_Color c) {
  return {tint.r * c.r / 255.0f, tint.g * c.g / 255.0f, tint.b * c.b / 255.0f, tint.a * c.a / 255.0f};
}

}  // namespace

void ItemPlanner::BeginFrame(bool blitting, uint64_t frame) {
  blitting_ = blitting;
  frame_ = frame;
  // Only this counter starts again each frame; placeholders_ keeps adding up.
  stretched_ = 0;
}

// Everything in `out` is reset first, so an item that shows nothing ends with no steps and an
// empty opaque rectangle.
void ItemPlanner::Plan(const DrawItem& item, const Placement& p, const TextStyle* style, Log& log, ItemPaint& out) {
  out.steps.clear();
  out.fan.clear();
  out.footprint = Footprint{item.element};
  out.opaque = SDL_Rect{0, 0, 0, 0};
  const bool sprite = item.sprite && !item.sprite->sprite().empty();
  if (sprite) {
    Placement sp = p;
    // Two mirrorings cancel: a sprite flipped in x at a placement flipped in x is drawn unflipped.
    sp.flipX = sp.flipX != item.sprite->flipX();
    PlanPicture(out, sp, item.sprite->sprite(), item.sprite->spriteId(), Faded(item.sprite->color(), p.alpha),
                FillMethod::None, 0, 1, true, log);
  }
  if (item.image) {
    const Image& im = *item.image;
    const bool whole = im.fillMethod() == FillMethod::None || im.fillAmount() >= 1.0f;
    // An image may claim the opaque rectangle only when no sprite was planned before it and its
    // fill shows all of it; a partial fill leaves pixels uncovered.
    PlanPicture(out, p, im.sprite(), im.spriteId(), Faded(im.color(), p.alpha), im.fillMethod(), im.fillOrigin(),
                im.fillAmount(), !sprite && whole, log);
  }
  if (item.text && style) PlanLabel(out, p, *item.text, *style, log);
}

// Steps must be added through here: a step pushed directly would paint outside the footprint that
// damage is worked out from.
void ItemPlanner::Add(ItemPaint& out, const PaintStep& step, const SDL_Rect& bounds, bool exact) {
  out.steps.push_back(step);
  out.footprint.Add(bounds, exact);
}

void ItemPlanner::PlanPicture(ItemPaint& out, const Placement& p, const std::string& sprite, NameId art, Color tint,
                              FillMethod fill, int origin, float amount, bool mayCover, Log& log) {
  // Tested before the cache is asked, so a fully faded or vanishingly small picture never fetches
  // art.
  if (tint.a <= 0 || p.w < 0.5f || p.h < 0.5f || p.rasterW < 1 || p.rasterH < 1) return;
  SDL_Texture* tex = nullptr;
  SDL_Surface* rle = nullptr;
  bool opaque = false;
  SpriteCache::Result got;
  if (!sprite.empty()) got = sprites_.Get(sprite, p.rasterW, p.rasterH, frame_, log);
  if (mayCover && (got.texture || got.rle) && got.opaque && !got.placeholder && tint.a >= 1.0f && p.angle == 0) {
    int tw = got.rle ? got.rle->w : 0, th = got.rle ? got.rle->h : 0;
    if (got.texture) SDL_QueryTexture(got.texture, nullptr, nullptr, &tw, &th);
    // The rectangle it will be copied to, rounded as the copy rounds it.
    out.opaque = UprightDst(p, tw, th, SDL_Rect{0, 0, tw, th}, UnitRect{});
  }
  // Art of one colour (a dimming backdrop) is drawn as that colour, tinted.
  if (got.solid) tint = TintedBy(tint, got.colour);
  if (sprite.empty() || got.solid) {
    // An image without a sprite is a plain tinted rectangle.
    if (fill != FillMethod::Radial360 && p.angle == 0) {
      // Rotated or radially filled rectangles don't come this way: a Fill step is an upright
      // SDL_Rect, so they go on with the white texture and carry their colour as its tint.
      UnitRect part = LinearFillRect(fill, origin, amount);
      if (part.empty()) return;
      float left = p.cx - p.w / 2, top = p.cy - p.h / 2;
      // Mirroring swaps the ends as well as the side: a part from 0 to 0.25 becomes 0.75 to 1.
      float u0 = p.flipX ? 1 - part.x1 : part.x0, u1 = p.flipX ? 1 - part.x0 : part.x1;
      float v0 = p.flipY ? 1 - part.y1 : part.y0, v1 = p.flipY ? 1 - part.y0 : part.y1;
      // Edges are rounded, not the width, so two parts sharing an edge meet without a gap. With
      // left 10.4 and width 5.3 the edges are 10 and 16.
      int x0 = static_cast<int>(std::lround(left + u0 * p.w)), x1 = static_cast<int>(std::lround(left + u1 * p.w));
      int y0 = static_cast<int>(std::lround(top + v0 * p.h)), y1 = static_cast<int>(std::lround(top + v1 * p.h));
      PaintStep step;
      step.kind = PaintStep::Kind::Fill;
      step.dst = SDL_Rect{x0, y0, x1 - x0, y1 - y0};
      step.colour = ToSdl(tint);
      if (!Empty(step.dst)) Add(out, step, step.dst, true);
      return;
    }
    tex = sprites_.White();
  } else {
    tex = got.texture;
    rle = got.rle;
    opaque = got.opaque;
    if (got.placeholder) {
      ++placeholders_;
      // This replaces the faded alpha as well, but a tint of zero alpha has already returned
      // above.
      tint = Color{1, 1, 1, 1};  // always visible, whatever the tint
    }
  }
  if (!tex && !rle) return;
  // Opaque art at full alpha is copied, not blended: several times faster for
  // a full-screen background on the software renderer.
  const SDL_BlendMode blend = opaque && tint.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (fill == FillMethod::Radial360) {
    // A complete sweep is just the whole picture, so it goes as a quad, which can still be copied
    // 1:1 or blitted; a fan never can.
    if (amount >= 1.0f) return PlanQuad(out, tex, rle, art, p, UnitRect{}, tint, blend);
    auto fan = RadialFillFan(origin, amount);
    // Triangles need a texture, so art held only as a surface gets one here. An amount of 0 gives
    // an empty fan and plans nothing.
    if (fan.size() >= 3 && (tex || (tex = sprites_.TextureFor(rle)))) PlanFan(out, tex, p, fan, tint, blend);
    return;
  }
  UnitRect part = LinearFillRect(fill, origin, amount);
  if (!part.empty()) PlanQuad(out, tex, rle, art, p, part, tint, blend);
}

SDL_Rect ItemPlanner::UprightDst(const Placement& p, int tw, int th, const SDL_Rect& src, const UnitRect& part) {
  float left = p.cx - p.w / 2, top = p.cy - p.h / 2;
  // Both sizes must be within a pixel of the art's. A 99.6 wide placement of 100 pixel art is then
  // copied 1:1, and a part starting at src.x 25 lands 25 pixels right of the rounded corner.
  if (std::fabs(p.w - static_cast<float>(tw)) < 1.0f && std::fabs(p.h - static_cast<float>(th)) < 1.0f)
    return {static_cast<int>(std::lround(left)) + src.x, static_cast<int>(std::lround(top)) + src.y, src.w, src.h};
  int x0 = static_cast<int>(std::lround(left + part.x0 * p.w)),
      x1 = static_cast<int>(std::lround(left + part.x1 * p.w));
  int y0 = static_cast<int>(std::lround(top + part.y0 * p.h)), y1 = static_cast<int>(std::lround(top + part.y1 * p.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

void ItemPlanner::PlanQuad(ItemPaint& out, SDL_Texture* tex, SDL_Surface* rle, NameId art, const Placement& p,
                           const UnitRect& part, Color tint, SDL_BlendMode blend) {
  // Art kept for blitting gets its texture the first time it is drawn otherwise.
  int tw = rle ? rle->w : 0, th = rle ? rle->h : 0;
  if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  // Mirroring moves the shown part to the other side as well as flipping it.
  float u0 = p.flipX ? 1 - part.x1 : part.x0, u1 = p.flipX ? 1 - part.x0 : part.x1;
  float v0 = p.flipY ? 1 - part.y1 : part.y0, v1 = p.flipY ? 1 - part.y0 : part.y1;
  PaintStep step;
  step.texture = tex;
  step.rle = rle;
  step.colour = ToSdl(tint);
  step.blend = blend;
  // The source stays the unmirrored part, because the flip flag mirrors its pixels. For 100 pixel
  // art filled from 0 to 0.25 and flipped in x, source pixels 0 to 25 land on the right-hand
  // quarter.
  SDL_Rect& src = step.src;
  src = SDL_Rect{static_cast<int>(std::lround(part.x0 * tw)), static_cast<int>(std::lround(part.y0 * th)), 0, 0};
  src.w = static_cast<int>(std::lround(part.x1 * tw)) - src.x;
  src.h = static_cast<int>(std::lround(part.y1 * th)) - src.y;
  if (src.w <= 0 || src.h <= 0) return;
  float left = p.cx - p.w / 2, top = p.cy - p.h / 2;
  if (p.angle == 0 && !p.flipX && !p.flipY) {
    // Whole output pixels. Art rasterised at its drawn size takes the source
    // rectangle's own size at the rounded corner, so it is copied 1:1 (each
    // edge rounded on its own could make it a pixel wider or narrower).
    step.dst = UprightDst(p, tw, th, src, part);
    const bool oneToOne = step.dst.w == src.w && step.dst.h == src.h;
    if (!oneToOne) ++stretched_;
    const SDL_Color& c = step.colour;
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    step.kind = oneToOne && blitting_ && rle && plain ? PaintStep::Kind::Blit : PaintStep::Kind::Copy;
    // Tinted art 1:1 onto a software target: blitted from a copy that
    // carries the tint, not modulated and blended pixel by pixel.
    if (oneToOne && blitting_ && rle && !plain && art != NameId{}) {
      // When no tinted surface comes back, the step stays the Copy chosen above, with the tint in
      // its colour.
      if (SDL_Surface* tinted = tints_.Get(art, p.rasterW, p.rasterH, rle, step.colour, frame_)) {
        step.kind = PaintStep::Kind::Blit;
        step.rle = tinted;
      }
    }
    return Add(out, step, step.dst, oneToOne);
  }
  step.kind = PaintStep::Kind::Turned;
  step.turnedDst = SDL_FRect{left + u0 * p.w, top + v0 * p.h, (u1 - u0) * p.w, (v1 - v0) * p.h};
  // SDL takes the pivot from the destination's corner. Measuring it from the item's centre makes a
  // partial fill turn with the whole item: centre 100, width 80, right half shown gives a corner
  // at 100 and a pivot x of 0.
  step.pivot = SDL_FPoint{p.cx - step.turnedDst.x, p.cy - step.turnedDst.y};
  step.angle = p.angle;
  step.flip = static_cast<SDL_RendererFlip>((p.flipX ? SDL_FLIP_HORIZONTAL : 0) | (p.flipY ? SDL_FLIP_VERTICAL : 0));
  Add(out, step, TurnedBounds(step.turnedDst, step.pivot, p.angle), false);
}

void ItemPlanner::PlanFan(ItemPaint& out, SDL_Texture* tex, const Placement& p, const std::vector<Vec2>& fan,
                          Color tint, SDL_BlendMode blend) {
  const SDL_Color c = ToSdl(tint);
  double rad = p.angle * 3.14159265358979 / 180.0;
  float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
  // One fan per item is enough: Plan gives the sprite FillMethod::None, so only the image can get
  // here.
  out.fan.clear();
  for (Vec2 uv : fan) {
    float x = (uv.x - 0.5f) * p.w, y = (uv.y - 0.5f) * p.h;
    // Only the position is mirrored, not the texture coordinate below, so outline and picture flip
    // together. This comes before the rotation, so the flip is along the item's own axes.
    if (p.flipX) x = -x;
    if (p.flipY) y = -y;
    SDL_Vertex v;
    v.position = {p.cx + x * cs - y * sn, p.cy + x * sn + y * cs};
    v.color = c;
    v.tex_coord = {uv.x, uv.y};
    out.fan.push_back(v);
  }
  SDL_FRect box{out.fan[0].position.x, out.fan[0].position.y, 0, 0};
  for (const SDL_Vertex& v : out.fan) {
    // The far edges must be taken before box.x and box.y move, since they are worked out from
    // them.
    float x1 = std::max(box.x + box.w, v.position.x), y1 = std::max(box.y + box.h, v.position.y);
    box.x = std::min(box.x, v.position.x);
    box.y = std::min(box.y, v.position.y);
    box.w = x1 - box.x;
    box.h = y1 - box.y;
  }
  PaintStep step;
  step.kind = PaintStep::Kind::Fan;
  step.texture = tex;
  step.colour = c;
  step.blend = blend;
  // The vertices are already turned, so an angle of 0 here only rounds the box outwards and adds
  // the margin.
  Add(out, step, TurnedBounds(box, SDL_FPoint{0, 0}, 0), false);
}

void ItemPlanner::PlanLabel(ItemPaint& out, const Placement& p, const Text& text, const TextStyle& style, Log& log) {
  const Color col = Faded(text.color(), p.alpha);
  auto drawn = text_.Get(&text, style, frame_, log);
  if (!drawn.texture && !drawn.rle) return;
  PaintStep step;
  step.texture = drawn.texture;
  step.label = &text;
  // White leaves the rendered label's own colours as they are; only the alpha is applied when
  // drawing.
  step.colour = SDL_Color{255, 255, 255, ColourByte(col.a)};
  // Rendered for the quantised scale; stretched the rest of the way.
  float ax = p.sx / p.qy, ay = p.sy / p.qy;
  float dw = drawn.w * ax, dh = drawn.h * ay;
  float left = p.cx - p.w / 2;
  float x = text.align() == TextAlign::Left ? left : text.align() == TextAlign::Right ? left + p.w - dw : p.cx - dw / 2;
  float y = p.cy - dh / 2;
  // A difference under half a pixel is ignored to keep the text sharp: 200.4 for a 200 wide label
  // is copied 1:1, 202 is stretched. The placement's flips are not read, so a mirrored item's
  // label stays readable.
  if (p.angle == 0 && std::fabs(dw - drawn.w) < 0.5f && std::fabs(dh - drawn.h) < 0.5f) {
    step.dst = SDL_Rect{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), drawn.w, drawn.h};
    if (blitting_ && drawn.rle && step.colour.a == 255) {
      step.kind = PaintStep::Kind::Blit;
      step.rle = drawn.rle;
      step.src = SDL_Rect{0, 0, drawn.w, drawn.h};
    } else {
      step.kind = PaintStep::Kind::Copy;  // the whole texture (src left empty)
    }
    return Add(out, step, step.dst, true);
  }
  if (p.angle == 0) ++stretched_;
  step.kind = PaintStep::Kind::Turned;
  step.turnedDst = SDL_FRect{x, y, dw, dh};
  // The label turns about the item's centre, not its own, so left or right aligned text keeps its
  // place in the turned item.
  step.pivot = SDL_FPoint{p.cx - x, p.cy - y};
  step.angle = p.angle;
  Add(out, step, TurnedBounds(step.turnedDst, step.pivot, p.angle), false);
}

}  // namespace ovr
