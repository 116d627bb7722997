// The demo scene drawn headless over one-colour stand-ins for its art: the
// background, the button, the bar's fill edge, the radial timer, a sprite and
// the badge land where the scene puts them; a tap plays the click, counts,
// and restarts the bar.
#include <gtest/gtest.h>

#include <map>

#include "content/demo/demo_scene.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "unit/render/render_fixture.h"

namespace ovr::test {
namespace {

constexpr uint32_t kBackground = 0x204060, kButton = 0x20c040, kFrame = 0x402010, kFill = 0xf0e020, kTimer = 0x2080f0,
                   kCoin = 0xffaa00, kBadge = 0xaa2288, kOther = 0x808080;

class DemoRender : public ::testing::Test {
 protected:
  void SetUp() override {
    world.RegisterScene(0, {"Demo", BuildDemoScene});
    world.LoadScene(0);
    // The stand-ins are named after whatever art the scene asks for.
    std::map<std::string, uint32_t> colors{
        {SpriteOf("Demo"), kBackground},  {SpriteOf("Demo/Panel/PlayButton"), kButton},
        {SpriteOf("Demo/Bar"), kFrame},   {SpriteOf("Demo/Bar/Fill"), kFill},
        {SpriteOf("Demo/Timer"), kTimer}, {SpriteOf("Demo/Badge"), kBadge}};
    colors[world.Find("Demo/Coins/Icon")->GetComponent<SpriteRenderer>()->sprite()] = kCoin;
    for (Image* im : world.ComponentsOfType<Image>())
      if (!colors.count(im->sprite())) colors[im->sprite()] = kOther;
    for (auto& [name, rgb] : colors) WriteSolidSprite(assets, name, rgb);
    renderer = MakeRenderer(assets);
    ASSERT_TRUE(renderer);
    for (int i = 0; i < 120; ++i) world.Step(1 / 60.0);  // 2 s: the bar is half full, the badge has popped in
  }

  std::string SpriteOf(const char* path) { return world.Find(path)->GetComponent<Image>()->sprite(); }
  Rgba At(int x, int y) { return renderer->Pixel(x, y); }

  TempDir assets;
  World world;
  std::unique_ptr<HeadlessRenderer> renderer;
};

TEST_F(DemoRender, ElementsLandWhereTheSceneSaysWithNoPlaceholders) {
  renderer->Render(world);
  EXPECT_TRUE(ColorNear(At(5, 1075), kBackground)) << "background corner";
  EXPECT_TRUE(ColorNear(At(1915, 5), kBackground)) << "background corner";
  EXPECT_TRUE(ColorNear(At(775, 630), kButton)) << "button, beside its label";
  EXPECT_TRUE(ColorNear(At(120, 70), kCoin)) << "coin sprite";
  EXPECT_TRUE(ColorNear(At(1520, 290), kBadge)) << "badge centre";
  // The bar (x 660..1260) is half full: the fill ends at x 960.
  EXPECT_TRUE(ColorNear(At(700, 820), kFill));
  EXPECT_TRUE(ColorNear(At(954, 820), kFill));
  EXPECT_TRUE(ColorNear(At(966, 820), kFrame));
  EXPECT_TRUE(ColorNear(At(1220, 820), kFrame));
  // The radial timer (centre 1560, 820) has swept clockwise from the top to the bottom.
  EXPECT_TRUE(ColorNear(At(1600, 790), kTimer));
  EXPECT_TRUE(ColorNear(At(1600, 850), kTimer));
  EXPECT_FALSE(ColorNear(At(1520, 790), kTimer, 40));
  EXPECT_EQ(renderer->renderer().stats().placeholdersDrawn, 0u);
  EXPECT_EQ(world.log().Count(LogLevel::Error), 0u);
}

TEST_F(DemoRender, TapPlaysTheClickCountsAndRestartsTheBar) {
  renderer->Render(world);
  world.audio().TakePlayed();
  uint64_t texts = renderer->renderer().stats().textsRendered;

  world.input().Tap({960, 630});
  world.Settle();
  EXPECT_EQ(world.audio().TakePlayed(), std::vector<std::string>{"click"});
  EXPECT_EQ(world.Find("Demo/Counter")->GetComponent<Text>()->text(), "Taps: 1");

  renderer->Render(world);
  EXPECT_TRUE(ColorNear(At(700, 820), kFrame)) << "the bar starts again from empty";
  EXPECT_EQ(renderer->renderer().stats().textsRendered, texts + 1) << "only the counter's text is drawn again";
}

TEST_F(DemoRender, BarIsFullAfterItsTimeAndStaysStill) {
  for (int i = 0; i < 150; ++i) world.Step(1 / 60.0);
  EXPECT_FLOAT_EQ(world.Find("Demo/Bar/Fill")->GetComponent<Image>()->fillAmount(), 1.0f);
  uint64_t version = world.visualVersion();
  world.Step(1 / 60.0);
  EXPECT_EQ(world.visualVersion(), version) << "a finished screen must not ask to be drawn again";
  EXPECT_FALSE(world.IsAnimating());
}

}  // namespace
}  // namespace ovr::test
