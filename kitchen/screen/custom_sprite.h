#pragma once
// Sizes its element's sprite in pixels: PixelPerfect() shows the sprite at
// its natural size, CustomPixel() at `customPixelVector` pixels. The
// sprite's natural size is refreshed every frame, so a new sprite or a
// resized element is measured afresh.
#include "platform/component.h"

namespace ovr {

class SpriteRenderer;

class CustomSprite : public Component {
 public:
  // Art is laid out at this many design pixels per sprite unit, so a sprite's
  // bounds are its element's rectangle divided by it.
  static constexpr float kSpritePixelsPerUnit = 100;

  CustomSprite() { WantUpdate(); }

  float width = 0, height = 0;
  Vec2 customPixelVector{};
  float pixel_per_unit = 100;
  float s_width = 0, s_height = 0;

  void PixelPerfect();
  void CustomPixel();

 protected:
  void Start() override;
  void Update() override;

 private:
  // The sprite's bounds in sprite units; none without a sprite renderer.
  bool Bounds(Vec2& out) const;
  void ScaleTo(float w, float h);

  SpriteRenderer* sprite_ = nullptr;
};

}  // namespace ovr
