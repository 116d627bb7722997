// An item that did not change since the last frame keeps its placement and
// its label's style; every change that moves, scales, fades or restyles it,
// its own or an ancestor's, places it again. Each case is checked against a
// renderer that has kept nothing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "unit/render/render_fixture.h"

namespace ovr::test {
namespace {

struct Stage {
  World world;
  Element* parent = nullptr;
  Image* child = nullptr;
  Text* label = nullptr;

  Stage() {
    parent = world.CreateElement("Parent");
    parent->setLocalPosition({600, 400, 0});
    parent->setSize({400, 300});
    Element* c = world.CreateElement("Child", parent);
    c->setLocalPosition({-60, 0, 0});
    c->setSize({120, 120});
    child = &c->AddComponent<Image>();
    child->setSprite("red");
    Element* t = world.CreateElement("Label", parent);
    t->setLocalPosition({80, 90, 0});
    t->setSize({300, 60});
    label = &t->AddComponent<Text>();
    label->setText("Order 1");
    label->setFontSize(36);
    label->setColor(Color::FromHex(0xffffff));
  }
};

TEST(KeptPlacements, FollowEveryChangeThatMovesScalesFadesOrRestylesAnItem) {
  TempDir assets;
  WriteSolidSprite(assets, "red", 0xff0000);
  WriteSolidSprite(assets, "blue", 0x2040ff);
  const struct Case {
    const char* what;
    std::function<void(Stage&)> change;
  } cases[] = {
      {"nothing", [](Stage&) {}},
      {"the parent moves",
       [](Stage& s) {
         s.parent->setLocalPosition({900, 600, 0});
       }},
      {"the parent scales",
       [](Stage& s) {
         s.parent->setLocalScale({1.5f, 1.5f, 1});
       }},
      {"the parent fades", [](Stage& s) { s.parent->setAlpha(0.4f); }},
      {"the parent turns", [](Stage& s) { s.parent->setRotation(20); }},
      {"the child grows",
       [](Stage& s) {
         s.child->element().setSize({200, 80});
       }},
      {"the child's art and colour",
       [](Stage& s) {
         s.child->setSprite("blue");
         s.child->setColor(Color::FromHex(0x80ff80, 0.7f));
       }},
      {"the label's text and size",
       [](Stage& s) {
         s.label->setText("Order 22");
         s.label->setFontSize(48);
       }},
  };
  for (const Case& c : cases) {
    Stage stage;
    SurfaceOutput kept(assets, 1280, 720);
    ASSERT_TRUE(kept.renderer);
    for (int f = 0; f < 3; ++f) kept.Draw(stage.world);  // placed, then kept
    c.change(stage);
    // A changed scale is drawn quantised for a frame, then exactly.
    kept.Draw(stage.world);
    kept.Draw(stage.world);
    SurfaceOutput fresh(assets, 1280, 720);
    fresh.Draw(stage.world, DrawMode::Whole);
    EXPECT_TRUE(kept.Pixels() == fresh.Pixels()) << c.what;
  }
}

}  // namespace
}  // namespace ovr::test
