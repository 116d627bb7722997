/*
 * Lays out a fixed picture by index arithmetic, so positions, art and sizes repeat on each run.
 * BuildBusyScene creates everything under one root and collects handles to the parts that can
 * move. With `animate` it hands those lists to a BusyMotion on the root, which recomputes
 * positions, fill amounts and texts from the clock in Update; without it the lists are dropped and
 * the scene stays as built.
 */
#pragma once
// A busy screen for the drawing benchmarks: 200 sprites, 50 text labels and
// 20 fill images over a full-screen background, all from the game's art.
// With `animate` every sprite circles, every fill moves and the labels
// count, each frame.
#include <cmath>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr::bench {

inline constexpr int kBusySprites = 200;
inline constexpr int kBusyLabels = 50;
inline constexpr int kBusyFills = 20;

// One component moves the whole scene. sprites and homes are parallel: homes[i] is the centre of
// sprites[i]'s circle, so homes must be at least as long.
class BusyMotion : public Component {
 public:
  BusyMotion() { WantUpdate(); }
  std::vector<Handle<Element>> sprites;
  std::vector<Vec3> homes;
  std::vector<Handle<Image>> fills;
  std::vector<Handle<Text>> labels;

 protected:
  // Enable and disable must stay paired, or the world's count of animating things drifts.
  void OnEnable() override { world().AddAnimating(1); }
  void OnDisable() override { world().AddAnimating(-1); }
  void Update() override {
    double t = time().time();
    for (std::size_t i = 0; i < sprites.size(); ++i) {
      // A dead handle is skipped, not erased, so the index still matches homes.
      if (!sprites[i]) continue;
      // At 1.5 radians a second a circle takes about 4.2 s; the 0.37 step per index puts
      // neighbours out of phase.
      double a = t * 1.5 + static_cast<double>(i) * 0.37;
      sprites[i]->setLocalPosition(homes[i] +
                                   Vec3{static_cast<float>(std::cos(a) * 20), static_cast<float>(std::sin(a) * 20), 0});
    }
    for (std::size_t i = 0; i < fills.size(); ++i)
      if (fills[i]) fills[i]->setFillAmount(static_cast<float>(0.5 + 0.5 * std::sin(t + static_cast<double>(i))));
    // The tick rises four times a second: at t = 2.6 it is 10, so label 3 reads 13.
    int tick = static_cast<int>(t * 4);
    for (std::size_t i = 0; i < labels.size(); ++i)
      if (labels[i]) labels[i]->setText(std::to_string(tick + static_cast<int>(i)));
  }
};

inline void BuildBusyScene(World& w, Element& stage, bool animate) {
  Element* root = w.CreateElement("Busy", &stage);
  root->setLocalPosition({960, 540, 0});
  root->setSize({1920, 1080});
  root->AddComponent<Image>().setSprite("demo_background");

  const char* art[] = {
      "coin", "star_full", "pizza_Chicken_baked", "ing_Cheese", "item_Cola", "heart", "sparkle", "tick",
      "lock", "icon_play"};
  const float sizes[] = {64, 96, 140, 112, 96, 80, 72, 96, 88, 96};
  std::vector<Handle<Element>> sprites;
  std::vector<Vec3> homes;
  for (int i = 0; i < kBusySprites; ++i) {
    Element* e = w.CreateElement("Sprite" + std::to_string(i), root);
    // Indexes both art and sizes, so the two tables must keep ten entries each.
    int k = i % 10;
    // Twenty columns by ten rows: i = 45 is column 5, row 2, at (-420, -310).
    Vec3 at{static_cast<float>(-880 + (i % 20) * 92), static_cast<float>(-470 + (i / 20) * 80), 0};
    e->setLocalPosition(at);
    e->setSize({sizes[k], sizes[k]});
    auto& s = e->AddComponent<SpriteRenderer>();
    s.setSprite(art[k]);
    s.setSortingOrder(i % 3);
    sprites.emplace_back(e);
    homes.push_back(at);
  }
  std::vector<Handle<Text>> labels;
  for (int i = 0; i < kBusyLabels; ++i) {
    Element* e = w.CreateElement("Label" + std::to_string(i), root);
    e->setLocalPosition({static_cast<float>(-800 + (i % 10) * 180), static_cast<float>(-420 + (i / 10) * 190), 0});
    e->setSize({170, 60});
    auto& t = e->AddComponent<Text>();
    t.setText(std::to_string(100 + i * 7) + " coins");
    t.setFontSize(28 + (i % 4) * 6);
    t.setBold(i % 2 == 0);
    if (i % 3 == 0) t.setOutline(3, Color::FromHex(0x4A2C1D));
    labels.emplace_back(&t);
  }
  std::vector<Handle<Image>> fills;
  for (int i = 0; i < kBusyFills; ++i) {
    Element* e = w.CreateElement("Fill" + std::to_string(i), root);
    // Fills repeat in fours: two horizontal, one vertical, one radial.
    bool radial = i % 4 == 3;
    e->setLocalPosition({static_cast<float>(-760 + (i % 5) * 380), static_cast<float>(330 + (i / 5) * 50), 0});
    e->setSize(radial ? Vec2{96, 96} : Vec2{300, 24});
    auto& im = e->AddComponent<Image>();
    im.setSprite(radial ? "button_round_blue" : "bar_fill_green");
    im.setFillMethod(radial ? FillMethod::Radial360 : (i % 4 == 2 ? FillMethod::Vertical : FillMethod::Horizontal));
    im.setFillAmount(0.3f + 0.03f * i);
    fills.emplace_back(&im);
  }
  if (animate) {
    auto& m = root->AddComponent<BusyMotion>();
    m.sprites = std::move(sprites);
    m.homes = std::move(homes);
    m.fills = std::move(fills);
    m.labels = std::move(labels);
  }
}

}  // namespace ovr::bench
