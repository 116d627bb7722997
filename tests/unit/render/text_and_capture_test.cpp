// Text labels are rendered again only when what they show changes; a missing
// font is a clear error naming the package; screenshots are whole 1920 x 1080
// PNGs or nothing.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/sdl/screenshot.h"
#include "unit/render/render_fixture.h"
#include "unit/support/outcome_check.h"

namespace ovr::test {
namespace {

// One case of the suite below. The change is applied to a label already drawn, and renders is what
// the two frames after it may add to the text count together.
struct TextChange {
  const char* what;
  std::function<void(Text&)> change;
  uint64_t renders;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextChange. It makes a failing case print its name instead of the raw bytes of the struct.
inline void PrintTo(const TextChange& c, std::ostream* os) { *os << c.what; }

class TextCacheDraw : public ::testing::TestWithParam<TextChange> {};

TEST_P(TextCacheDraw, RendersAgainOnlyWhenTheLabelChanges) {
  TempDir assets;
  World world;
  Text& text = AddLabel(world, "Order up!", {960, 540}, {600, 100});
  text.setColor(Color::FromHex(0xffffff));
  auto renderer = MakeRenderer(assets);
  ASSERT_TRUE(renderer);
  // The first frame has to render the text and the second has to reuse it, so the count of 1 below
  // also proves that an unchanged label is cached.
  renderer->Render(world);
  renderer->Render(world);
  // The count runs on for the renderer's whole life, so the change is judged by the difference
  // from this value.
  uint64_t before = renderer->renderer().stats().textsRendered;
  EXPECT_EQ(before, 1u);

  GetParam().change(text);
  // Two frames again: a change that costs one render must be cached by the second frame. A label
  // rendered on each frame would give 2 here and fail.
  renderer->Render(world);
  renderer->Render(world);
  EXPECT_EQ(renderer->renderer().stats().textsRendered - before, GetParam().renders);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextCacheDraw,
                         ::testing::Values(TextChange{"nothing", [](Text&) {}, 0},
                                           TextChange{"same text again", [](Text& t) { t.setText("Order up!"); }, 0},
                                           TextChange{"moved",
                                                      [](Text& t) {
                                                        t.element().setLocalPosition({100, 100, 0});
                                                      },
                                                      0},
                                           TextChange{"only alpha",
                                                      [](Text& t) {
                                                        // The red, green and blue are those of the white set
                                                        // at the start, so alpha is the only difference.
                                                        // Another colour would make this the "colour" case,
                                                        // which expects 1.
                                                        t.setColor(Color{1, 1, 1, 0.5f});
                                                      },
                                                      0},
                                           TextChange{"text", [](Text& t) { t.setText("Order up!!"); }, 1},
                                           TextChange{"size", [](Text& t) { t.setFontSize(40); }, 1},
                                           TextChange{"colour", [](Text& t) { t.setColor(Color::FromHex(0xff0000)); },
                                                      1},
                                           TextChange{"bold", [](Text& t) { t.setBold(true); }, 1},
                                           TextChange{"outline", [](Text& t) { t.setOutline(3); }, 1},
                                           TextChange{"alignment", [](Text& t) { t.setAlign(TextAlign::Left); }, 1}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these names
                           // and needs them unique, so "same text again" becomes
                           // "same_text_again".
                           std::string n = info.param.what;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST(TextDraw, LabelIsDrawnInItsColourWithinItsRectangle) {
  TempDir assets;
  World world;
  Text& text = AddLabel(world, "Pizza", {400, 300}, {400, 100});
  text.setFontSize(60);
  text.setColor(Color::FromHex(0xffc93c));
  text.setAlign(TextAlign::Left);
  auto renderer = MakeRenderer(assets);
  ASSERT_TRUE(renderer);
  renderer->Render(world);
  // The 400 x 100 rectangle centred on (400, 300) covers x 200 to 599 and y 250 to 349. The scan
  // goes 100 pixels further on the left and right and 50 above and below, so text that spills over
  // is counted as outside.
  int inside = 0, leftHalf = 0, outside = 0;
  for (int y = 200; y < 400; ++y)
    for (int x = 100; x < 700; ++x) {
      // Smoothed glyph edges are mixed with the background and mostly miss the tolerance of 10, so
      // what is counted is chiefly the solid part of the letters.
      if (!ColorNear(renderer->Pixel(x, y), 0xffc93c, 10)) continue;
      bool in = x >= 200 && x < 600 && y >= 250 && y < 350;
      (in ? inside : outside)++;
      if (in && x < 400) ++leftHalf;
    }
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(leftHalf, inside) << "left-aligned \"Pizza\" at 60 px is narrower than half the rectangle";
}

TEST(TextDraw, AFadedLabelIsBlendedTheFirstTimeItIsDrawn) {
  // On a software target a label is kept for blitting; faded, it needs the
  // texture made for it then.
  TempDir assets;
  World world;
  Text& text = AddLabel(world, "IIII", {400, 300}, {400, 100});
  text.setFontSize(80);
  text.setColor(Color{1, 1, 1, 0.5f});
  auto renderer = MakeRenderer(assets);
  ASSERT_TRUE(renderer);
  renderer->Render(world);
  // The expected green is (255 + 16) / 2 = 135. A label drawn opaque would give 255 and one not
  // drawn at all 16, so both fall outside the tolerance of 4.
  int brightest = 0;
  for (int y = 250; y < 350; ++y)
    for (int x = 200; x < 600; ++x) brightest = std::max<int>(brightest, renderer->Pixel(x, y).g);
  // White at half alpha over the letterbox colour (24, 16, 12).
  EXPECT_NEAR(brightest, (255 + 16) / 2, 4);
}

TEST(HeadlessCapture, MissingFontNamesThePackage) {
  TempDir assets, fonts;
  // Nothing was put in the fonts folder, so the lookup there has to fail.
  auto r = HeadlessRenderer::Create(assets.path(), fonts.path());
  EXPECT_FALSE(r);
  const std::string& error = r.reason();
  EXPECT_NE(error.find("DejaVuSans.ttf"), std::string::npos) << error;
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
}

TEST(HeadlessCapture, ScreenshotIsAFullSizePngOrNothing) {
  TempDir assets, out;
  World world;
  // At this centre and size the picture covers the whole canvas, so the corner pixel read below
  // must have its colour.
  AddPicture(world, "Plain", "", {960, 540}, {1920, 1080}).setColor(Color::FromHex(0x336699));
  auto capture = MakeHeadlessCapture(assets.path(), world.log());
  ASSERT_TRUE(capture);
  ASSERT_TRUE(test::Done(capture->Screenshot(world, out / "shot.png")));
  SurfacePtr png(IMG_Load((out / "shot.png").c_str()));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->w, 1920);
  EXPECT_EQ(png->h, 1080);
  // In RGB24 the bytes lie in memory as red, green, blue whatever format the PNG was loaded in, so
  // the first three are pixel (0, 0).
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGB24, 0));
  auto* first = static_cast<const Uint8*>(rgb->pixels);
  EXPECT_TRUE(ColorNear(Rgba{first[0], first[1], first[2], 255}, 0x336699, 1));

  // The parent folder does not exist. The call must fail and name the path, and must not create
  // the folder.
  const Outcome refused = capture->Screenshot(world, out / "no_such_dir" / "shot.png");
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.reason().find("no_such_dir"), std::string::npos) << refused.reason();
  EXPECT_FALSE(std::filesystem::exists(out / "no_such_dir"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.path()), {}), 1) << "no partial files left";
}

TEST(HeadlessCapture, ScreenshotNeverWritesThroughALink) {
  TempDir assets, out;
  World world;
  auto capture = MakeHeadlessCapture(assets.path(), world.log());
  ASSERT_TRUE(capture);
  // Both links lead to this file, so finding "keep" in it at the end shows that neither was
  // written through.
  const auto victim = out / "victim.txt";
  { std::ofstream(victim) << "keep"; }
  // Links planted at the target and at the name a partial file once had.
  std::filesystem::create_symlink(victim, out / "shot.png.part");
  std::filesystem::create_symlink(victim, out / "link.png");
  // Only the target itself must not be a link; the one at the old partial name does not stop this
  // screenshot.
  ASSERT_TRUE(test::Done(capture->Screenshot(world, out / "shot.png")));
  const Outcome refused = capture->Screenshot(world, out / "link.png");
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.reason().find("symbolic link"), std::string::npos) << refused.reason();
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
  // Replacing the link with a real PNG would also leave the victim whole, so the link itself is
  // checked too.
  EXPECT_TRUE(std::filesystem::is_symlink(out / "link.png"));
  // The four are victim.txt, shot.png.part, link.png and the new shot.png.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.path()), {}), 4) << "no partial files left";
}

TEST(WindowScreenshot, ASmallerOutputStillGivesTheFullCanvas) {
  // A software renderer on a 1280 x 720 "window": the screenshot is drawn
  // offscreen at 1920 x 1080, and the window's own drawing is left alone.
  SurfacePtr window(SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGB888));
  // The SDL renderer draws into the surface without owning it, so window is declared first and
  // destroyed after it.
  RendererPtr sdl(SDL_CreateSoftwareRenderer(window.get()));
  ASSERT_TRUE(sdl);
  TempDir assets, out;
  RendererConfig config;
  config.spriteDir = assets.path() / "sprites";
  auto made = SdlRenderer::Create(sdl.get(), config);
  ASSERT_TRUE(made) << made.reason();
  std::unique_ptr<SdlRenderer> renderer = std::move(made).value();
  World world;
  // The halves meet at x = 960: the left one covers 0 to 959 and the right one 960 to 1919.
  AddPicture(world, "Left", "", {480, 540}, {960, 1080}).setColor(Color::FromHex(0xff0000));
  AddPicture(world, "Right", "", {1440, 540}, {960, 1080}).setColor(Color::FromHex(0x0000ff));
  ASSERT_TRUE(test::Done(SaveScreenshot(sdl.get(), *renderer, world, out / "shot.png")));
  SurfacePtr png(IMG_Load((out / "shot.png").c_str()));
  ASSERT_TRUE(png);
  EXPECT_EQ(png->w, 1920);
  EXPECT_EQ(png->h, 1080);
  SurfacePtr rgb(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_RGB24, 0));
  auto at = [&](int x, int y) {
    // Rows are found by pitch, since SDL may pad them beyond the 3 bytes a pixel.
    auto* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
    return Rgba{p[0], p[1], p[2], 255};
  };
  // The samples lie 5 pixels either side of the seam. Drawn at the window's scale, the seam would
  // be at 640 and both would be blue.
  EXPECT_TRUE(ColorNear(at(955, 540), 0xff0000, 2));
  EXPECT_TRUE(ColorNear(at(965, 540), 0x0000ff, 2));
  EXPECT_EQ(SDL_GetRenderTarget(sdl.get()), nullptr) << "drawing goes back to the window";
}

}  // namespace
}  // namespace ovr::test
