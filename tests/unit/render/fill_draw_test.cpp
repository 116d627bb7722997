// Fills, rotation, mirroring and tints drawn by the headless renderer: a red
// 400 x 200 picture centred at (960, 540), nothing else on the canvas.
#include <gtest/gtest.h>

#include "unit/render/render_fixture.h"

namespace ovr::test {
namespace {

struct FillCase {
  const char* what;
  FillMethod method;
  int origin;
  float amount;
  float rotation;
  float scaleX;
  Vec2 shown, hidden;  // a point that must be red (x < 0: none), and one that must not
};

inline void PrintTo(const FillCase& c, std::ostream* os) { *os << c.what; }

class FillDraw : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillDraw, ShowsTheRightPart) {
  const FillCase& c = GetParam();
  TempDir assets;
  WriteSolidSprite(assets, "red", 0xff0000);
  World world;
  Image& im = AddPicture(world, "Pic", "red", {960, 540}, {400, 200});
  im.setFillMethod(c.method);
  im.setFillOrigin(c.origin);
  im.setFillAmount(c.amount);
  im.element().setRotation(c.rotation);
  im.element().setLocalScale({c.scaleX, 1, 1});
  auto renderer = MakeRenderer(assets);
  ASSERT_TRUE(renderer);
  renderer->Render(world);
  if (c.shown.x >= 0) {
    EXPECT_TRUE(ColorNear(renderer->Pixel(static_cast<int>(c.shown.x), static_cast<int>(c.shown.y)), 0xff0000));
  }
  EXPECT_FALSE(ColorNear(renderer->Pixel(static_cast<int>(c.hidden.x), static_cast<int>(c.hidden.y)), 0xff0000, 60));
}

// The picture spans x 760..1160 and y 440..640.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillDraw,
    ::testing::Values(
        FillCase{"left quarter", FillMethod::Horizontal, 0, 0.25f, 0, 1, {780, 540}, {900, 540}},
        FillCase{"right quarter", FillMethod::Horizontal, 1, 0.25f, 0, 1, {1140, 540}, {1020, 540}},
        FillCase{"bottom quarter", FillMethod::Vertical, 0, 0.25f, 0, 1, {960, 630}, {960, 570}},
        FillCase{"top quarter", FillMethod::Vertical, 1, 0.25f, 0, 1, {960, 450}, {960, 510}},
        FillCase{"radial from top, a quarter", FillMethod::Radial360, 0, 0.25f, 0, 1, {1060, 480}, {860, 480}},
        FillCase{
            "radial from top, not the next quarter", FillMethod::Radial360, 0, 0.25f, 0, 1, {1060, 480}, {1060, 600}},
        FillCase{"radial from bottom, a quarter", FillMethod::Radial360, 1, 0.25f, 0, 1, {860, 600}, {1060, 600}},
        FillCase{"radial three quarters", FillMethod::Radial360, 0, 0.75f, 0, 1, {860, 600}, {860, 480}},
        FillCase{"empty", FillMethod::Horizontal, 0, 0.0f, 0, 1, {-1, -1}, {770, 540}},
        FillCase{"radial empty", FillMethod::Radial360, 0, 0.0f, 0, 1, {-1, -1}, {970, 450}},
        FillCase{"turned a quarter", FillMethod::None, 0, 1, 90, 1, {960, 720}, {1120, 540}},
        FillCase{
            "mirrored fill starts on the right", FillMethod::Horizontal, 0, 0.25f, 0, -1, {1140, 540}, {780, 540}}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(TintDraw, ColourAndAlphaModulateTheArt) {
  TempDir assets;
  WriteSolidSprite(assets, "white", 0xffffff);
  World world;
  AddPicture(world, "Half", "white", {400, 400}, {200, 200}).setColor(Color{0, 1, 0, 0.5f});
  AddPicture(world, "Plain", "", {800, 400}, {200, 200}).setColor(Color::FromHex(0x3050a0));
  auto renderer = MakeRenderer(assets);
  ASSERT_TRUE(renderer);
  renderer->Render(world);
  // Half-transparent green over the letterbox colour (24, 16, 12).
  EXPECT_TRUE(ColorNear(renderer->Pixel(400, 400), 0x0c8706, 4));
  EXPECT_TRUE(ColorNear(renderer->Pixel(800, 400), 0x3050a0, 2)) << "an image without a sprite is a plain rectangle";
}

// A square 1000 x 1000 output drawn by SDL's software renderer: the canvas is
// 1000 x 562 in the middle (rows 219 to 780), bars above and below. Sprites
// come from `assets`, blitted straight onto the output surface as the window
// does.
class SquareOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSolidSprite(assets, "red", 0xff0000);
    output = std::make_unique<SurfaceOutput>(assets, 1000, 1000);
    ASSERT_TRUE(output->renderer);
    renderer = output->renderer.get();
  }
  void Draw(World& world) { output->Draw(world); }
  Rgba At(int x, int y) const {
    const SDL_Surface* out = output->surface.get();
    Rgba c;
    SDL_GetRGBA(static_cast<const Uint32*>(out->pixels)[y * (out->pitch / 4) + x], out->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  static constexpr int kTop = 219, kBottom = 219 + 562;
  static constexpr uint32_t kBar = 0x18100c;

  TempDir assets;
  std::unique_ptr<SurfaceOutput> output;
  SdlRenderer* renderer = nullptr;
};

TEST_F(SquareOutput, ArtOutsideTheCanvasStaysOutOfTheBars) {
  // A circle, so that the picture is drawn from its RLE surface.
  WriteFile(assets.path() / "sprites" / "dot.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
            "<circle cx=\"5\" cy=\"5\" r=\"5\" fill=\"#00ff00\"/></svg>");
  World world;
  // The dot comes first: right after the clear, the first blit of the frame.
  AddPicture(world, "Dot", "dot", {200, 1080}, {400, 400});  // half below the canvas
  AddPicture(world, "Across", "red", {960, 0}, {400, 400});  // half above it
  Draw(world);
  EXPECT_TRUE(ColorNear(At(500, kTop + 20), 0xff0000)) << "inside the canvas";
  EXPECT_TRUE(ColorNear(At(500, kTop - 20), kBar, 2)) << "the bar above";
  EXPECT_TRUE(ColorNear(At(104, kBottom - 20), 0x00ff00)) << "inside the canvas";
  EXPECT_TRUE(ColorNear(At(104, kBottom + 20), kBar, 2)) << "the bar below";
}

TEST_F(SquareOutput, OpaqueArtOverTheCanvasNeedsNoClear) {
  struct Case {
    const char* what;
    Vec2 center, size;
    float alpha;
    bool clears;
    uint32_t inside;  // a canvas pixel at its left edge
  } cases[] = {
      {"opaque, covering", {960, 540}, {1920, 1080}, 1, false, 0xff0000},
      {"half transparent", {960, 540}, {1920, 1080}, 0.5f, true, 0x8c0806},
      {"a pixel short of the left edge", {961, 540}, {1920, 1080}, 1, true, kBar},
      {"opaque again", {960, 540}, {1920, 1080}, 1, false, 0xff0000},
  };
  for (const Case& c : cases) {
    World world;
    AddPicture(world, "Back", "red", c.center, c.size).setColor(Color{1, 1, 1, c.alpha});
    uint64_t before = renderer->stats().fullClears;
    Draw(world);
    EXPECT_EQ(renderer->stats().fullClears - before, c.clears ? 1u : 0u) << c.what;
    EXPECT_TRUE(ColorNear(At(0, kTop), c.inside, 3)) << c.what;
    EXPECT_TRUE(ColorNear(At(500, kTop + 300), c.alpha < 1 ? 0x8c0806 : 0xff0000, 3)) << c.what;
    EXPECT_TRUE(ColorNear(At(500, 100), kBar, 2)) << c.what << ": the bar above";
    EXPECT_TRUE(ColorNear(At(500, 900), kBar, 2)) << c.what << ": the bar below";
  }
}

}  // namespace
}  // namespace ovr::test
