// Sizing a sprite in pixels: its natural size measured every frame, the
// pixel-perfect scale, a custom pixel size, and the faults that would
// otherwise scale by infinity.
#include "kitchen/screen/custom_sprite.h"

#include <gtest/gtest.h>

#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {
namespace {

void ExpectScale(const Element* e, float x, float y) {
  EXPECT_NEAR(e->localScale().x, x, 1e-5);
  EXPECT_NEAR(e->localScale().y, y, 1e-5);
  EXPECT_EQ(e->localScale().z, 1);
}

struct SpriteWorld {
  World w;
  Element* e = w.CreateElement("Sign");
  CustomSprite* sizer = nullptr;
  explicit SpriteWorld(bool withSprite = true) {
    w.log().SetEcho(false);
    e->setSize({150, 60});
    if (withSprite) e->AddComponent<SpriteRenderer>().setSprite("sign");
    sizer = &e->AddComponent<CustomSprite>();
    w.Step(0.016);
  }
};

TEST(CustomSprite, SizesTheSpriteInPixelsFromItsSizeMeasuredEachFrame) {
  SpriteWorld s;
  EXPECT_FLOAT_EQ(s.sizer->s_width, 150);
  EXPECT_FLOAT_EQ(s.sizer->s_height, 60);

  s.sizer->customPixelVector = {300, 30};
  s.sizer->CustomPixel();
  ExpectScale(s.e, 2, 0.5f);

  s.sizer->PixelPerfect();
  ExpectScale(s.e, 1, 1);
  EXPECT_NEAR(s.sizer->customPixelVector.x, 150, 1e-4);
  EXPECT_NEAR(s.sizer->customPixelVector.y, 60, 1e-4);

  // A new size is measured on the next frame.
  s.e->setSize({75, 60});
  s.w.Step(0.016);
  EXPECT_FLOAT_EQ(s.sizer->s_width, 75);
  s.sizer->customPixelVector = {300, 120};
  s.sizer->CustomPixel();
  ExpectScale(s.e, 4, 2);

  // Pixels counted at 50 per unit: the sprite measures half as many.
  s.sizer->pixel_per_unit = 50;
  s.w.Step(0.016);
  EXPECT_FLOAT_EQ(s.sizer->s_width, 37.5f);
  s.sizer->CustomPixel();
  ExpectScale(s.e, 8, 4);
}

TEST(CustomSprite, NoSpriteOrNoSizeLeavesTheScaleAlone) {
  SpriteWorld bare(false);
  bare.e->setLocalScale({0.5f, 0.5f, 1});
  bare.sizer->customPixelVector = {300, 30};
  bare.sizer->CustomPixel();
  bare.sizer->PixelPerfect();
  ExpectScale(bare.e, 0.5f, 0.5f);

  SpriteWorld flat;
  flat.e->setSize({0, 60});
  flat.w.Step(0.016);
  flat.sizer->customPixelVector = {300, 30};
  flat.sizer->CustomPixel();
  ExpectScale(flat.e, 1, 1);  // not infinite
}

}  // namespace
}  // namespace ovr
