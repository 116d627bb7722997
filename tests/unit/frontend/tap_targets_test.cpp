// Every tap target is at least 96 x 96 design pixels, and at least that much
// of it lies clear of the bottom banner, which stays over every screen once
// the start screen has asked for it. The screens are walked
// as a player meets them: the splash's terms panel, the start screen, the
// level list, a level with every station shown, and each panel and dialog of
// them shown in turn. An interactive element is a button (interactable or
// not yet) or a draggable item; its tap area is the box around every
// rectangle a tap can land on to reach it (its own and its children's).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/screens/widgets.h"
#include "core/saved_keys.h"
#include "kitchen/stations.h"
#include "platform/ad_service.h"
#include "platform/ad_service_simulated.h"
#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "tests/unit/support/game_fixture.h"
#include "tests/unit/support/level_fixture.h"

namespace ovr {
namespace {

std::string PathOf(const Element& e) {
  std::string path = e.name();
  for (const Element* p = e.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

bool Draggable(const Element& e) {
  for (const auto& c : e.components())
    if (dynamic_cast<IDragHandler*>(c.get()) && c->enabled()) return true;
  return false;
}

// The element a tap on `hit` acts on: the nearest button (switched on or,
// like a patty's before it is placed, not yet) or draggable item on it or
// above it; none for a picture that only blocks.
const Element* Owner(const Element* hit) {
  for (const Element* e = hit; e; e = e->parent()) {
    if (e->GetComponent<Button>()) return e;
    if (Draggable(*e)) return e;
  }
  return nullptr;
}

using Areas = std::map<const Element*, Rect>;

// Adds the element's rectangle to the tap area of what a tap on it reaches.
void AddTapRect(const Element& e, Areas& areas) {
  const Element* owner = Owner(&e);
  if (!owner) return;
  const Rect r = WorldRect(e);
  auto [slot, added] = areas.try_emplace(owner, r);
  if (added) return;
  Rect& a = slot->second;
  const float x1 = std::max(a.x + a.w, r.x + r.w), y1 = std::max(a.y + a.h, r.y + r.h);
  a.x = std::min(a.x, r.x);
  a.y = std::min(a.y, r.y);
  a.w = x1 - a.x;
  a.h = y1 - a.y;
}

bool TakesTaps(const Element& e) {
  auto* im = e.GetComponent<Image>();
  return e.GetComponent<Button>() || (im && im->enabled() && im->raycastTarget());
}

// The bottom banner as the simulated network places it: a full-width strip
// along the bottom edge of the design canvas.
Rect BannerStrip() {
  const BannerSize size = BannerSize::FullWidthAdaptive();
  return {0, screens::kCanvasHeight - size.height, size.width, size.height};
}

std::string Size(float w, float h) { return std::to_string(std::lround(w)) + " x " + std::to_string(std::lround(h)); }

// Adds "state: path W x H" for every interactive element whose tap area is
// smaller than the minimum either way, "state: path W x H clear of the
// banner" for one that reaches into the banner strip with less than the
// minimum left above it, and "state: nothing to tap" when there is none.
void Check(const Areas& areas, const std::string& state, std::vector<std::string>& report) {
  if (areas.empty()) report.push_back(state + ": nothing to tap");
  const float min = screens::kMinTapSize - 0.01f;
  const Rect banner = BannerStrip();
  for (const auto& [e, a] : areas) {
    if (a.w < min || a.h < min) report.push_back(state + ": " + PathOf(*e) + " " + Size(a.w, a.h));
    if (a.y + a.h <= banner.y || a.y >= banner.y + banner.h) continue;  // does not reach into the strip
    const float clearH = std::max(0.0f, banner.y - a.y);
    if (clearH < min) report.push_back(state + ": " + PathOf(*e) + " " + Size(a.w, clearH) + " clear of the banner");
  }
}

// What is shown now.
void ReportSmall(World& world, const std::string& state, std::vector<std::string>& report) {
  std::vector<DrawItem> items;
  BuildDrawList(world, items);
  Areas areas;
  for (const DrawItem& it : items)
    if (it.button || (it.image && it.image->raycastTarget())) AddTapRect(*it.element, areas);
  Check(areas, state, report);
}

// Everything under `root`, shown or not: the items that appear only in
// play (products in their bays, pizzas in the ovens and on the places,
// patties, burgers) stand where they will be shown.
void ReportAllUnder(const Element& root, const std::string& state, std::vector<std::string>& report) {
  Areas areas;
  auto walk = [&](auto& self, const Element& e) -> void {
    if (TakesTaps(e)) AddTapRect(e, areas);
    for (std::size_t i = 0; i < e.childCount(); ++i) self(self, *e.GetChild(i));
  };
  walk(walk, root);
  Check(areas, state, report);
}

bool HasButton(const Element& e) { return !e.ComponentsInSubtree<Button>(true).empty(); }

// Measures `screen` as shown, then each of its hidden children that holds
// buttons (a panel or a dialog), shown alone for `settle` and hidden again.
template <class Settle>
void ReportScreen(World& world, Element& screen, const std::string& state, Settle settle,
                  std::vector<std::string>& report) {
  ReportSmall(world, state, report);
  for (std::size_t i = 0; i < screen.childCount(); ++i) {
    Element* panel = screen.GetChild(i);
    if (panel->activeFlag() || !HasButton(*panel)) continue;
    panel->SetActive(true);
    settle();
    ReportSmall(world, state + " with " + panel->name(), report);
    panel->SetActive(false);
  }
}

std::string Lines(std::vector<std::string> report) {
  std::sort(report.begin(), report.end());
  std::string out;
  for (const std::string& line : report) out += "\n  " + line;
  return out;
}

TEST(TapArea, CountsWhatATapCanLandOnToReachTheButton) {
  World world;
  auto box = [&](const char* name, Element* parent, Vec2 size, bool button) {
    Element* e = world.CreateElement(name, parent);
    e->setSize(size);
    e->setLocalPosition({400, 400, 0});
    if (parent) e->setLocalPosition({});
    e->AddComponent<Image>().setRaycastTarget(true);
    if (button) e->AddComponent<Button>();
    return e;
  };
  Element* small = box("Small", nullptr, {60, 100}, true);
  Element* padded = box("Padded", nullptr, {60, 60}, true);
  box("Pad", padded, {120, 120}, false);     // a larger invisible tap area under it
  box("Blocker", nullptr, {20, 20}, false);  // takes taps, reaches no button
  world.Step(0);
  std::vector<std::string> report;
  ReportSmall(world, "fixture", report);
  EXPECT_EQ(report, std::vector<std::string>{"fixture: Small 60 x 100"});
  small->setLocalScale({2, 1, 1});
  report.clear();
  ReportSmall(world, "fixture", report);
  EXPECT_TRUE(report.empty()) << Lines(report);

  // Reaching into the banner strip, a target needs the minimum above it.
  const Rect banner = BannerStrip();
  Element* low = box("Low", nullptr, {120, 120}, true);
  Element* tall = box("Tall", nullptr, {120, 200}, true);
  low->setLocalPosition({400, banner.y + 10, 0});                 // 50 above the strip
  tall->setLocalPosition({700, banner.y + 100 - 200 / 2.0f, 0});  // 100 above it
  world.Step(0);
  report.clear();
  ReportSmall(world, "fixture", report);
  EXPECT_EQ(report, std::vector<std::string>{"fixture: Low 120 x 50 clear of the banner"});
}

struct FrontTapTargets : testing_util::GameFixture {};

TEST_F(FrontTapTargets, SplashStartScreenAndLevelListAreAtLeastTheMinimum) {
  std::vector<std::string> report;
  auto settle = [this] { Frames(0.6); };
  Launch();
  ASSERT_TRUE(Shown("Splash/TermsPanel"));
  ReportSmall(*world, "terms panel", report);
  Tap("Splash/TermsPanel/Dialog/Yes");
  Frames(SplashManage::kAppOpenAfter + 0.1);
  CloseAd();
  Frames(SplashManage::kLoadAfterAppOpen + 0.5);
  ASSERT_TRUE(Shown("Root/MainMenu"));
  // The strip checked against is where the start screen's banner stands.
  const Element* shownBanner = world->Find(SimulatedAdService::kBannerName);
  ASSERT_NE(shownBanner, nullptr);
  const Rect strip = WorldRect(*shownBanner), expected = BannerStrip();
  EXPECT_EQ(std::vector<float>({strip.x, strip.y, strip.w, strip.h}),
            std::vector<float>({expected.x, expected.y, expected.w, expected.h}));
  ReportScreen(*world, *At("Root/MainMenu"), "start screen", settle, report);

  keys::unlockedLevels.Set(*store, 10);
  Tap("Root/MainMenu/Play");
  CloseAd();
  Frames(0.6);
  ASSERT_TRUE(Shown("Root/LevelSelection"));
  ReportScreen(*world, *At("Root/LevelSelection"), "level list", settle, report);
  EXPECT_TRUE(report.empty()) << "tap targets under 96 x 96 or under the banner:" << Lines(report);
}

struct LevelTapTargets : test_support::LevelFixture {};

TEST_F(LevelTapTargets, ALevelWithEveryStationItsHudAndItsDialogsAreAtLeastTheMinimum) {
  std::vector<std::string> report;
  Enter(10, 12);
  // Where the game's root puts every screen, so that world positions are
  // design-canvas positions, as the banner strip is.
  screen->setLocalPosition({screens::kCanvasWidth / 2, screens::kCanvasHeight / 2, 0});
  ReportSmall(world, "briefing", report);
  Play();
  AdvanceBy(1);
  for (const auto& station : screen->GetComponentInChildren<KitchenStations>(true)->stations)
    if (station.element) station.element->SetActive(true);
  AdvanceBy(0.5);
  ReportSmall(world, "level 10 with every station", report);
  ReportAllUnder(*Find("Kitchen"), "the kitchen's items, shown or not", report);
  ReportAllUnder(*Find("Cafe"), "the cafe's items, shown or not", report);

  auto settle = [this] {
    for (int i = 0; i < 40; ++i) world.Step(1.0 / 60);
  };
  Element* dialogs = Find("Dialogs");
  ASSERT_NE(dialogs, nullptr);
  for (std::size_t i = 0; i < dialogs->childCount(); ++i) dialogs->GetChild(i)->SetActive(false);
  ReportScreen(world, *dialogs, "level", settle, report);
  // The market as a player opens it, slid in from below.
  ASSERT_TRUE(Tap(Find("Hud/MarketBtn")));
  settle();
  ASSERT_TRUE(Find("Dialogs/Market")->activeInScene());
  ReportSmall(world, "market opened from the HUD", report);
  EXPECT_TRUE(report.empty()) << "tap targets under 96 x 96 or under the banner:" << Lines(report);
}

}  // namespace
}  // namespace ovr
