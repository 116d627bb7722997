// Art whose scale holds still is rasterised at its drawn size and copied 1:1,
// whatever its size, position or scale; while a scale animates, it is drawn
// from a few quantised rasters instead of one per frame.
#include <gtest/gtest.h>

#include "unit/render/render_fixture.h"

namespace ovr::test {
namespace {

// Draws a red sprite with the headless renderer and judges the scaling by its counters:
// stretchedLastFrame for the frame just drawn, spritesRasterised as a running total. The first
// test gives each case a new world and expects no stretching from its first frame on. The second
// changes one element's scale between frames of the same world, then lets it rest.
TEST(SteadyScaleDraw, IsCopiedOneToOne) {
  struct Case {
    const char* what;
    Vec2 center, size;
    float scale, parentScale;
  } cases[] = {
      {"odd size at a half pixel", {100.5f, 200.5f}, {43, 43}, 1, 1},
      {"odd size, rounding up", {300.25f, 300.75f}, {153, 153}, 1, 1},
      {"held at three quarters", {500, 500}, {120, 160}, 0.75f, 1},
      {"scaled by its parent", {700.5f, 600}, {90, 90}, 1, 0.8f},
      {"both", {900, 700.5f}, {77, 51}, 1.1f, 0.75f},
  };
  TempDir assets;
  WriteSolidSprite(assets, "red", 0xff0000);
  auto renderer = MakeRenderer(assets);
  ASSERT_TRUE(renderer);
  for (const Case& c : cases) {
    World world;
    Element* parent = world.CreateElement("Parent");
    parent->setLocalScale({c.parentScale, c.parentScale, 1});
    // The parent's scale multiplies the child's local position too, so the centre is divided by it
    // first: 700.5 / 0.8 = 875.625, which lands back on 700.5.
    Image& im = AddPicture(world, "Pic", "red", {c.center.x / c.parentScale, c.center.y / c.parentScale}, c.size);
    im.element().SetParent(parent);
    im.element().setLocalScale({c.scale, c.scale, 1});
    renderer->Render(world);
    EXPECT_EQ(renderer->renderer().stats().stretchedLastFrame, 0u) << c.what;
    EXPECT_TRUE(ColorNear(renderer->Pixel(static_cast<int>(c.center.x), static_cast<int>(c.center.y)), 0xff0000))
        << c.what;
  }
}

TEST(AnimatedScaleDraw, UsesQuantisedRastersThenExactOnceStill) {
  TempDir assets;
  WriteSolidSprite(assets, "red", 0xff0000);
  auto renderer = MakeRenderer(assets);
  ASSERT_TRUE(renderer);
  World world;
  Image& im = AddPicture(world, "Pic", "red", {960, 540}, {200, 200});
  renderer->Render(world);
  // Taken after a still frame, so the raster made for that frame isn't counted against the pop.
  const uint64_t before = renderer->renderer().stats().spritesRasterised;
  // A pop from 0.5 to 1 over 30 frames.
  for (int i = 1; i <= 30; ++i) {
    // Runs from about 0.517 at i = 1 to exactly 1 at i = 30, a different scale in each frame.
    float s = 0.5f + 0.5f * static_cast<float>(i) / 30.0f;
    im.element().setLocalScale({s, s, 1});
    renderer->Render(world);
  }
  const uint64_t during = renderer->renderer().stats().spritesRasterised - before;
  EXPECT_LE(during, 5u) << "one raster per step of the scale, not per frame";
  im.element().setLocalScale({0.9f, 0.9f, 1});
  renderer->Render(world);
  EXPECT_GT(renderer->renderer().stats().stretchedLastFrame, 0u) << "the scale changed in this frame";
  // Nothing may be set between these two renders: repeating 0.9 unchanged is what makes the scale
  // count as still.
  renderer->Render(world);
  EXPECT_EQ(renderer->renderer().stats().stretchedLastFrame, 0u) << "held still: drawn at its own size";
}

}  // namespace
}  // namespace ovr::test
