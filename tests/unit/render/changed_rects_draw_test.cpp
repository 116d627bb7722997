// Drawing only what changed gives the same pixels as drawing every frame
// whole: two renderers follow one world through a sequence of frames, one
// drawing whole frames, the other only the changed rectangles, and every
// frame is compared pixel for pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "unit/render/render_fixture.h"

namespace ovr::test {
namespace {

using Output = SurfaceOutput;

// The first pixel where two outputs differ, as "x,y", or "" when none does.
std::string FirstDifference(const Output& a, const Output& b) {
  const std::vector<Uint32> pa = a.Pixels(), pb = b.Pixels();
  const int w = a.surface->w;
  for (std::size_t i = 0; i < pa.size(); ++i)
    if (pa[i] != pb[i]) return std::to_string(static_cast<int>(i) % w) + "," + std::to_string(static_cast<int>(i) / w);
  return "";
}

void WriteArt(const TempDir& assets) {
  WriteSolidSprite(assets, "wall", 0x806040);
  WriteSolidSprite(assets, "red", 0xff0000);
  WriteSolidSprite(assets, "blue", 0x2040ff);
  // Transparent corners: drawn from RLE surfaces and blended.
  WriteFile(assets.path() / "sprites" / "dot.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
            "<circle cx=\"5\" cy=\"5\" r=\"5\" fill=\"#00c040\"/></svg>");
  // A light pill with soft ends, drawn 1:1 and tinted, as a patience bar is.
  WriteFile(assets.path() / "sprites" / "pill.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"4\" viewBox=\"0 0 30 4\">"
            "<rect width=\"30\" height=\"4\" rx=\"2\" fill=\"#f0f0f0\"/></svg>");
}

// One world whose items move, fade, appear, disappear, swap their order,
// turn, scale, fill and change their text from frame to frame.
struct Scenery {
  World world;
  Image *mover = nullptr, *fader = nullptr, *blinker = nullptr, *turner = nullptr, *popper = nullptr, *filler = nullptr,
        *bar = nullptr, *tinted = nullptr;
  SpriteRenderer *low = nullptr, *high = nullptr;
  Text* label = nullptr;

  explicit Scenery(bool background) {
    if (background) AddPicture(world, "Wall", "wall", {960, 540}, {1920, 1080});
    // Still items the moving ones cross: a turned picture, a missing
    // sprite's stretched placeholder, a half-transparent rectangle, a label.
    AddPicture(world, "Tilted", "blue", {700, 300}, {160, 90}).element().setRotation(30);
    AddPicture(world, "Missing", "no_such_art", {1000, 560}, {130, 70});
    AddPicture(world, "Glass", "", {900, 600}, {300, 120}).setColor(Color::FromHex(0x30a050, 0.5f));
    Text& still = AddText("Still", {1300, 650});
    still.setText("Pizza");
    mover = &AddPicture(world, "Mover", "dot", {300, 300}, {120, 120});
    fader = &AddPicture(world, "Fader", "red", {1500, 200}, {100, 100});
    blinker = &AddPicture(world, "Blinker", "red", {400, 800}, {90, 90});
    turner = &AddPicture(world, "Turner", "dot", {1200, 800}, {140, 60});
    popper = &AddPicture(world, "Popper", "red", {1600, 600}, {150, 150});
    filler = &AddPicture(world, "Clock", "blue", {200, 150}, {100, 100});
    filler->setFillMethod(FillMethod::Radial360);
    bar = &AddPicture(world, "Bar", "red", {600, 1000}, {400, 30});
    bar->setFillMethod(FillMethod::Horizontal);
    tinted = &AddPicture(world, "Patience", "pill", {1100, 1000}, {300, 40});
    tinted->setFillMethod(FillMethod::Horizontal);
    low = &AddSprite("Low", "red", {1700, 900}, 1);
    high = &AddSprite("High", "blue", {1740, 940}, 2);
    label = &AddText("Label", {800, 150});
  }

  SpriteRenderer& AddSprite(const std::string& name, const std::string& art, Vec2 at, int order) {
    Element* e = world.CreateElement(name);
    e->setLocalPosition({at.x, at.y, 0});
    e->setSize({120, 120});
    auto& s = e->AddComponent<SpriteRenderer>();
    s.setSprite(art);
    s.setSortingOrder(order);
    return s;
  }
  Text& AddText(const std::string& name, Vec2 at) {
    Element* e = world.CreateElement(name);
    e->setLocalPosition({at.x, at.y, 0});
    e->setSize({400, 80});
    auto& t = e->AddComponent<Text>();
    t.setFontSize(40);
    t.setColor(Color::FromHex(0xffffff));
    return t;
  }

  // Frame f's changes; frames 9 and 10 change nothing.
  void Step(int f) {
    if (f == 9 || f == 10) return;
    const float t = static_cast<float>(f);
    mover->element().setLocalPosition({300 + 61.3f * t, 300 + 23.7f * t, 0});
    fader->setColor(Color::FromHex(0xff0000, std::fmod(0.15f * t, 1.0f)));
    blinker->element().SetActive(f % 3 != 0);
    turner->element().setRotation(11.5f * t);
    const float s = 0.5f + 0.04f * t;  // a scale tween: quantised, stretched rasters
    popper->element().setLocalScale({s, s, 1});
    filler->setFillAmount(0.07f * t);
    bar->setFillAmount(1 - 0.05f * t);
    tinted->setFillAmount(1 - 0.03f * t);
    tinted->setColor(Color::FromHex(f % 6 < 3 ? 0x4faf4a : 0xe8452c, f % 4 == 0 ? 0.6f : 1.0f));
    low->setSortingOrder(f % 4 < 2 ? 1 : 3);  // swaps in front of and behind `high`
    label->setText(f % 5 < 3 ? "Order " + std::to_string(f / 5) : "");
  }
};

TEST(ChangedRectsDraw, PaintsTheSamePixelsAsWholeFrames) {
  struct Case {
    const char* what;
    bool background;
    int w, h;
    bool intoTexture;
  } cases[] = {
      {"opaque background, design size", true, 1920, 1080, false},
      {"no background (cleared), letterboxed", false, 1000, 700, false},
      {"opaque background, letterboxed", true, 1280, 800, false},
      {"into a kept texture, letterboxed", true, 1000, 700, true},
  };
  TempDir assets;
  WriteArt(assets);
  for (const Case& c : cases) {
    Scenery scene(c.background);
    Output whole(assets, c.w, c.h, c.intoTexture), changes(assets, c.w, c.h, c.intoTexture);
    ASSERT_TRUE(whole.renderer && changes.renderer);
    for (int f = 0; f < 24; ++f) {
      scene.Step(f);
      whole.Draw(scene.world, DrawMode::Whole);
      changes.Draw(scene.world, DrawMode::Changes);
      ASSERT_EQ(FirstDifference(whole, changes), "") << c.what << ", frame " << f;
      if (f == 10) {
        EXPECT_TRUE(changes.renderer->damage().empty()) << c.what << ": a frame that changed nothing";
      }
    }
    RenderStats stats = changes.renderer->stats();
    EXPECT_GE(stats.partialRedraws, 15u) << c.what << ": most frames drew only their changes";
    EXPECT_EQ(stats.unchangedFrames, 1u) << c.what;
  }
}

TEST(ChangedRectsDraw, DrawsOnlyAroundWhatMoved) {
  TempDir assets;
  WriteArt(assets);
  World world;
  AddPicture(world, "Wall", "wall", {960, 540}, {1920, 1080});
  Image& dot = AddPicture(world, "Dot", "dot", {500, 500}, {100, 100});
  Output out(assets, 1920, 1080, false);
  out.Draw(world, DrawMode::Changes);
  EXPECT_TRUE(out.renderer->lastDrawWhole()) << "the first frame";
  dot.element().setLocalPosition({520, 500, 0});
  out.Draw(world, DrawMode::Changes);
  ASSERT_FALSE(out.renderer->lastDrawWhole());
  // The old and the new place, joined: 120 x 100.
  ASSERT_EQ(out.renderer->damage().size(), 1u);
  const SDL_Rect r = out.renderer->damage().front();
  EXPECT_EQ(r.x, 450);
  EXPECT_EQ(r.y, 450);
  EXPECT_EQ(r.w, 120);
  EXPECT_EQ(r.h, 100);
  // A change over most of the canvas, and a frame asked for whole.
  dot.element().setLocalScale({18, 9, 1});
  out.Draw(world, DrawMode::Changes);
  EXPECT_TRUE(out.renderer->lastDrawWhole()) << "most of the canvas changed";
  out.Draw(world, DrawMode::Whole);
  EXPECT_TRUE(out.renderer->lastDrawWhole()) << "asked for";
}

}  // namespace
}  // namespace ovr::test
