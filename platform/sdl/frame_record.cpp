#include "platform/sdl/frame_record.h"

#include <utility>

#include "platform/sdl/sdl_colour.h"

namespace ovr {

void TakeLook(const DrawItem& item, const Placement& p, const TextStyle* style, Look& k) {
  k.p = p;
  k.sprite = item.sprite && !item.sprite->sprite().empty();
  k.spriteArt = k.sprite ? item.sprite->spriteId() : NameId{};
  k.spriteTint = k.sprite ? item.sprite->color() : Color{};
  k.spriteFlip = k.sprite && item.sprite->flipX();
  k.image = item.image != nullptr;
  k.imageArt = k.image ? item.image->spriteId() : NameId{};
  k.imageTint = k.image ? item.image->color() : Color{};
  k.fill = k.image ? item.image->fillMethod() : FillMethod::None;
  k.origin = k.image ? item.image->fillOrigin() : 0;
  k.amount = k.image ? item.image->fillAmount() : 1;
  k.text = style != nullptr;
  k.style = style ? *style : TextStyle{};
  k.textAlpha = style ? ColourByte(item.text->color().a) : Uint8{0};
}

void FrameRecord::Begin(std::size_t n) {
  feet_.resize(n);
  looks_.resize(n);
}

bool FrameRecord::NeedsWhole(bool whole, const DrawTarget& target, const SDL_Rect& canvas,
                             const std::vector<char>& unchanged, std::vector<SDL_Rect>& damage) {
  damage.clear();
  if (whole || !valid_ || !(target == target_)) return true;
  // At most this many rectangles are drawn and presented one by one; more are joined.
  constexpr std::size_t kMaxRects = 16;
  auto same = [&](std::size_t b, std::size_t n) {
    return (b == n && n < unchanged.size() && unchanged[n]) || looksBefore_[b] == looks_[n];
  };
  finder_.Find(feetBefore_, feet_, same, canvas, kMaxRects, damage);
  if (damage.empty()) return false;
  // A surface or a texture keeps its pixels from one frame to the next; a
  // GPU's back buffer does not.
  if (!target.surface && !target.texture) return true;
  // Past about half the canvas, one whole frame costs less than the pieces.
  const int64_t canvasArea = static_cast<int64_t>(canvas.w) * canvas.h;
  return Area(damage) * 2 > canvasArea;
}

void FrameRecord::Keep(const DrawTarget& target) {
  std::swap(feet_, feetBefore_);
  std::swap(looks_, looksBefore_);
  valid_ = true;
  target_ = target;
}

}  // namespace ovr
