/*
 * Scales an element so that its sprite covers a wanted number of pixels, dividing that number by
 * the natural size last measured in Update.
 */
#include "kitchen/screen/custom_sprite.h"

#include "platform/log_line.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {

void CustomSprite::Start() {
  sprite_ = element().GetComponent<SpriteRenderer>();
  if (!sprite_) LogWarning(world().log(), "CustomSprite", element().name() + " has no sprite renderer");
  // Measures at once, so a scaling call made before the first frame's Update has a size to divide
  // by.
  Update();
}

bool CustomSprite::Bounds(Vec2& out) const {
  if (!sprite_) return false;
  const Vec2 size = element().size();
  out = {size.x / kSpritePixelsPerUnit, size.y / kSpritePixelsPerUnit};
  return true;
}

void CustomSprite::Update() {
  Vec2 b;
  if (!Bounds(b)) return;
  s_width = b.x * pixel_per_unit;
  s_height = b.y * pixel_per_unit;
}

void CustomSprite::PixelPerfect() {
  Vec2 b;
  if (!Bounds(b)) return;
  width = b.x * pixel_per_unit;
  height = b.y * pixel_per_unit;
  customPixelVector = {width, height};
  ScaleTo(width, height);
}

void CustomSprite::CustomPixel() { ScaleTo(customPixelVector.x, customPixelVector.y); }

void CustomSprite::ScaleTo(float w, float h) {
  // A sprite of no size can't be scaled to any: the scale stays as it is.
  if (!sprite_ || !(s_width > 0) || !(s_height > 0)) return;
  // With s_width at 200, asking for 100 sets 0.5; the old scale is replaced, not multiplied.
  element().setLocalScale({w / s_width, h / s_height, 1});
}

}  // namespace ovr
