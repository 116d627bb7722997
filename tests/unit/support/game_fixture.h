#pragma once
// The game's own two scenes in a headless world with an in-memory store,
// driven like a player: taps through the input's click, the device back key,
// frames of 1/60 s. `PastSplash` launches as a player who answers the terms
// panel (or, once answered, just waits) and lands on the start screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/screens/register.h"
#include "frontend/splash_manage.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/world.h"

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
    if (Element* panel = At("Splash/TermsPanel"); panel && panel->activeInHierarchy())
      Tap(consent ? "Splash/TermsPanel/Dialog/Yes" : "Splash/TermsPanel/Dialog/No");
    Frames(SplashManage::kSplashSeconds);
    ASSERT_EQ(world->activeScene().buildIndex(), 1);
    Frames(0.5);
  }

  Element* At(const std::string& path) const { return world->Find(path); }
  bool Shown(const std::string& path) const {
    Element* e = At(path);
    return e != nullptr && e->activeInHierarchy();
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
  // The requests made to the ads facade since the last call, in order.
  std::vector<std::string> AdRequests() {
    std::vector<std::string> out;
    const std::string prefix = "[info] [ads] ";
    for (const std::string& line : world->log().TakeRecent())
      if (line.rfind(prefix, 0) == 0) out.push_back(line.substr(prefix.size()));
    return out;
  }
};

}  // namespace ovr::testing_util
