#pragma once
// The game's own two scenes in a headless world with an in-memory store,
// driven like a player: taps through the input's click, the device back key,
// frames of 1/60 s. `PastSplash` launches as a player who answers the terms
// panel (or, once answered, just waits), closes the app-open ad and lands on
// the start screen. Ads come from the built-in simulated network; its cards
// offer their close button at once here.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/screens/register.h"
#include "frontend/splash_manage.h"
#include "platform/setting_keys.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "unit/support/outcome_check.h"

namespace ovr::testing_util {

struct GameFixture : ::testing::Test {
  static constexpr double kFrame = 1.0 / 60;

  MemoryStore* store = nullptr;
  std::unique_ptr<World> world;

  GameFixture() { FreshInstall(); }

  // A new run on an empty store, as after a fresh install.
  void FreshInstall() {
    world.reset();
    auto owned = std::make_unique<MemoryStore>();
    store = owned.get();
    WorldServices services;
    services.store = std::move(owned);
    world = std::make_unique<World>(std::move(services));
    EXPECT_TRUE(test::Done(world->settings().Set(setting::kAdCardSeconds, "0")));
    RegisterOvenRushScenes(*world);
  }

  // Loads the splash; saved keys set before this are what the launch finds.
  void Launch() {
    world->LoadScene(0);
    world->Step(kFrame);
  }
  // Advances `seconds` of real time in frames of 1/60 s.
  void Frames(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) world->Step(kFrame);
  }
  // Launches, answers the terms panel when it is up, and waits for the start screen.
  void PastSplash(bool consent = true) {
    Launch();
    if (Element* panel = At("Splash/TermsPanel"); panel && panel->activeInScene())
      Tap(consent ? "Splash/TermsPanel/Dialog/Yes" : "Splash/TermsPanel/Dialog/No");
    Frames(SplashManage::kAppOpenAfter + 0.1);
    CloseAd();
    Frames(SplashManage::kLoadAfterAppOpen);
    ASSERT_EQ(world->activeScene().buildIndex(), 1);
    Frames(0.5);
  }

  Element* At(const std::string& path) const { return world->Find(path); }
  bool Shown(const std::string& path) const {
    Element* e = At(path);
    return e != nullptr && e->activeInScene();
  }
  std::string Stack() const { return At("MenuManager/NavigationStack")->GetComponent<Text>()->text(); }
  Handle<Element> Screen(const std::string& name) const { return At("Root/" + name); }
  void Tap(const std::string& path) {
    Element* e = At(path);
    ASSERT_NE(e, nullptr) << path;
    ASSERT_TRUE(world->input().Click(*e)) << path;
    world->Settle();
  }
  void BackKey() {
    world->input().PressBack();
    world->Step(kFrame);
  }
  // The full-screen ad or banner shows and the initialisations of the ad
  // network since the last call, in order ("init", "show interstitial").
  std::vector<std::string> AdShows() {
    std::vector<std::string> out;
    for (std::string& event : world->ads().TakeEvents())
      if (event == "init" || event.rfind("show ", 0) == 0) out.push_back(std::move(event));
    return out;
  }
  // Closes the full-screen ad card when one is up; true when there was one.
  bool CloseAd() {
    if (world->overlay() == nullptr) return false;
    world->Step(kFrame);  // the card's countdown of 0 ends
    Element* close = At("AdCard/Close");
    EXPECT_TRUE(close && world->input().Click(*close));
    world->Step(kFrame);
    return true;
  }
};

}  // namespace ovr::testing_util
