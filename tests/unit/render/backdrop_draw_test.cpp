// A window's first picture: the bottom item alone when it is opaque art over
// the whole canvas, then the whole frame as if the backdrop had not been drawn.
#include <gtest/gtest.h>

#include <vector>

#include "unit/render/render_fixture.h"

namespace ovr::test {
namespace {

constexpr uint32_t kWall = 0x806040, kRed = 0xff0000;

struct BackdropDraw : ::testing::Test {
  TempDir assets;
  void SetUp() override {
    WriteSolidSprite(assets, "wall", kWall);
    WriteSolidSprite(assets, "red", kRed);
    // Transparent all round: it covers nothing.
    WriteFile(assets.path() / "sprites" / "dot.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
              "<circle cx=\"5\" cy=\"5\" r=\"5\" fill=\"#00c040\"/></svg>");
  }
  // Pixels come row by row, so the index is y * width + x: at 1280 wide, (640, 400) is 512640.
  // Red, green and blue are taken from the low 24 bits; the top byte is ignored and alpha given as
  // 255.
  Rgba At(const SurfaceOutput& out, int x, int y) const {
    const std::vector<Uint32> px = out.Pixels();
    const Uint32 p = px[static_cast<std::size_t>(y) * out.surface->w + x];
    return Rgba{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
  }
};

TEST_F(BackdropDraw, ShowsTheBackdropAloneThenTheWholeFrame) {
  for (bool intoTexture : {false, true}) {
    SCOPED_TRACE(intoTexture ? "into a texture" : "on the surface");
    World world;
    AddPicture(world, "Wall", "wall", {960, 540}, {1920, 1080});
    AddPicture(world, "Box", "red", {960, 540}, {400, 400});
    world.Settle();
    // 1280 x 800: bars above and below the 16:9 canvas.
    SurfaceOutput out(assets, 1280, 800, intoTexture);
    // Blue marks what was there before, so a spot left undrawn shows up. The canvas scales by 2/3
    // to 1280 x 720, leaving bars 40 pixels high: y = 5 lies in the upper bar, and (640, 400) is
    // the centre, where the box comes later.
    SDL_SetRenderDrawColor(out.sdl.get(), 0, 0, 255, 255);
    SDL_RenderClear(out.sdl.get());

    ASSERT_TRUE(out.renderer->DrawBackdrop(world));
    EXPECT_TRUE(out.renderer->lastDrawWhole());
    EXPECT_TRUE(ColorNear(At(out, 640, 400), kWall)) << "the box is not drawn yet";
    EXPECT_TRUE(ColorNear(At(out, 10, 100), kWall));
    EXPECT_TRUE(ColorNear(At(out, 640, 5), 0x18100c)) << "the bars get their colour";

    // The next frame, asked only for changes, is the whole picture.
    out.Draw(world);
    // An output that never drew a backdrop is the reference: equal pixels, bars included, show
    // that the early picture left no trace.
    SurfaceOutput fresh(assets, 1280, 800, intoTexture);
    fresh.Draw(world, DrawMode::Whole);
    EXPECT_TRUE(out.Pixels() == fresh.Pixels());
    EXPECT_TRUE(ColorNear(At(out, 640, 400), kRed));
  }
}

TEST_F(BackdropDraw, DrawsNothingWithoutAnOpaqueBackdrop) {
  // The wall 1800 wide, centred on 960, spans 60 to 1860 and so leaves 60 units bare on either
  // side.
  struct Case {
    const char* what;
    const char* sprite;
    Vec2 size;
    float alpha;
  } cases[] = {
      {"art with transparent parts", "dot", {1920, 1080}, 1},
      {"art short of the canvas", "wall", {1800, 1080}, 1},
      {"a faded picture", "wall", {1920, 1080}, 0.5f},
      {"missing art", "no_such_art", {1920, 1080}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    Image& bottom = AddPicture(world, "Bottom", c.sprite, {960, 540}, c.size);
    bottom.setColor(Color{1, 1, 1, c.alpha});
    AddPicture(world, "Box", "red", {960, 540}, {400, 400});
    world.Settle();
    // This size has the canvas's own shape, so there are no bars and (320, 180) is the centre of
    // both pictures: blue there means neither was drawn.
    SurfaceOutput out(assets, 640, 360);
    SDL_SetRenderDrawColor(out.sdl.get(), 0, 0, 255, 255);
    SDL_RenderClear(out.sdl.get());
    EXPECT_FALSE(out.renderer->DrawBackdrop(world));
    EXPECT_TRUE(ColorNear(At(out, 320, 180), 0x0000ff)) << "nothing drawn";
    EXPECT_TRUE(out.renderer->damage().empty());
  }
  // With no items at all, there is no bottom one to draw.
  World empty;
  SurfaceOutput out(assets, 640, 360);
  EXPECT_FALSE(out.renderer->DrawBackdrop(empty));
}

}  // namespace
}  // namespace ovr::test
