// The game's own scenes, driven like a player: the first-run keys, the level
// list and back, a level and home, tap target sizes, quitting mid-level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/screens/levels.h"
#include "content/screens/register.h"
#include "core/game_manager.h"
#include "core/level_properties.h"
#include "core/menu_manager.h"
#include "core/saved_keys.h"
#include "core/sound_manager.h"
#include "frontend/ui_level_selection.h"
#include "platform/draw_list.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "tests/unit/core/core_test_util.h"
#include "tests/unit/support/game_fixture.h"

namespace ovr {
namespace {

using testing_util::GameFixture;

TEST_F(GameFixture, FreshStartWritesExactlyTheFirstRunKeys) {
  PastSplash();
  // The terms answer, the first-run defaults and the start screen's unlock flag.
  const std::vector<std::pair<std::string, int32_t>> expected{
      {"RateUs", 0},     {"RecipeRange", 3},     {"TermsShown", 1},    {"isUnlockShown", 0},  {"unlockBeef", 0},
      {"unlockFish", 0}, {"unlockOliveMash", 0}, {"unlockPaproni", 0}, {"unlockPinapple", 0}, {"userConsent", 1},
  };
  // Vector equality fails on a missing key, an extra key or a different number. Order counts as
  // well, so the list stands in byte order, capitals first: TermsShown comes before isUnlockShown.
  EXPECT_EQ(store->All(), expected);

  GameManager* game = GameManager::Instance();
  ASSERT_NE(game, nullptr);
  // A GameManager made by the lookup itself starts at MainMenuScene with a tip of 0, so these two
  // values show that a configured one is being served.
  EXPECT_EQ(game->initialState, GameState::MainMenu);
  EXPECT_FLOAT_EQ(game->tipValue, 0.2f);
}

TEST_F(GameFixture, PlayReachesTheLevelListAndBackMakesAFreshStartScreen) {
  PastSplash();
  // A Handle turns false once its element is destroyed, so it can still be asked after the screen
  // has gone; a raw pointer would dangle.
  Handle<Element> start = Screen("MainMenu");
  // Empties the record of played sounds, so that the later comparison sees the click alone.
  world->audio().TakePlayed();
  Tap("Root/MainMenu/Play");
  CloseAd();
  EXPECT_EQ(Stack(), "MainMenu > LevelSelection");
  EXPECT_FALSE(start) << "the start screen's copy is gone";
  ASSERT_NE(Screen("LevelSelection").get(), nullptr);
  EXPECT_EQ(world->audio().TakePlayed(), (std::vector<std::string>{"click"}));

  Tap("Root/LevelSelection/Back");
  EXPECT_EQ(Stack(), "MainMenu");
  ASSERT_NE(Screen("MainMenu").get(), nullptr);
  // One child under Root means the list's copy went too and no second start screen was left
  // behind.
  EXPECT_EQ(At("Root")->childCount(), 1u);
  EXPECT_FLOAT_EQ(At("Root/MainMenu/Title")->localScale().x, 0.85f) << "a fresh copy pops its title in again";
  Frames(0.1);
  EXPECT_EQ(world->audio().TakePlayed(), (std::vector<std::string>{"click", "menuMusic"}));
}

TEST_F(GameFixture, LevelButtonsCarryTheCurveAndTheChoiceOutlivesTheList) {
  PastSplash();
  // Stored before the list opens, because level 3 is tapped further down.
  keys::unlockedLevels.Set(*store, 3);
  Tap("Root/MainMenu/Play");
  CloseAd();
  Element* levels = At("Root/LevelSelection/Levels");
  ASSERT_NE(levels, nullptr);
  for (const LevelNumbers& level : screens::kLevelCurve) {
    Element* button = levels->FindChild("Level" + std::to_string(level.levelNumber));
    ASSERT_NE(button, nullptr);
    auto* props = button->GetComponent<LevelProperties>();
    ASSERT_NE(props, nullptr);
    EXPECT_EQ(props->levelNumber, level.levelNumber);
    EXPECT_EQ(props->totalCustomersInLevel, level.totalCustomersInLevel);
  }

  Frames(1);  // the next interstitial loads
  Tap("Root/LevelSelection/Levels/Level3");
  CloseAd();
  // Waits 101 loading periods, plus 0.1 s to spare.
  Frames(UILevelSelection::kLoadingEvery * 101 + 0.1);  // the loading bar
  EXPECT_EQ(Stack(), "MainMenu > LevelSelection > GamePlayScene");
  GameManager* game = GameManager::Instance();
  EXPECT_FALSE(game->selectedLevel) << "the button went with the level list's copy";
  // The numbers are held apart from the button, so they stay readable after it is destroyed. The
  // assertion stops the test before the dereferences below.
  ASSERT_TRUE(game->selectedLevelNumbers);
  EXPECT_EQ(game->selectedLevelNumbers->levelNumber, 3);
  EXPECT_EQ(game->selectedLevelNumbers->totalCustomersInLevel, 6);
  Frames(0.1);

  // Home from level play, as its home button does.
  MenuManager::Instance()->PushMenu(GameState::LevelSelection);
  world->Settle();
  EXPECT_EQ(Stack(), "MainMenu > LevelSelection > GamePlayScene > LevelSelection");
  // The list is on the stack twice here. Back does not pop a single entry: it drops everything
  // above MainMenu, the level included.
  Tap("Root/LevelSelection/Back");
  EXPECT_EQ(Stack(), "MainMenu");
  EXPECT_EQ(At("Root")->childCount(), 1u);
}

TEST_F(GameFixture, EveryButtonOnEveryScreenIsALargeTapTarget) {
  PastSplash();
  MenuManager* menus = MenuManager::Instance();
  ASSERT_NE(menus, nullptr);
  for (GameState s : {GameState::MainMenu, GameState::ExitPanel, GameState::LevelSelection, GameState::GamePlayScene,
                      GameState::MainMenuScene, GameState::SelectionScene}) {
    menus->PushMenu(s);
    world->Step(testing_util::kFrame);
    BaseMenu* screen = menus->ScreenForState(s);
    ASSERT_NE(screen, nullptr) << GameStateName(s);
    int buttons = 0;
    for (Button* b : screen->element().ComponentsInSubtree<Button>(true)) {
      const Rect r = WorldRect(b->element());
      EXPECT_GE(r.w, 96) << b->element().Path();
      EXPECT_GE(r.h, 96) << b->element().Path();
      ++buttons;
    }
    // The size checks sit inside the loop, so a screen without buttons would pass them unexamined;
    // the count rules that out.
    EXPECT_GT(buttons, 0) << GameStateName(s);
  }
}

// Records, from a screen's own destruction at exit, whether the services
// were still there.
struct ExitProbe : Component {
  // Must be set before the element is destroyed, since OnDestroy writes through it without a null
  // check.
  bool* servicesAlive = nullptr;
  void OnDestroy() override {
    *servicesAlive = SoundManager::Instance() && MenuManager::Instance() && GameManager::Instance();
  }
};

TEST_F(GameFixture, QuittingMidLevelTearsScreensDownBeforeTheServices) {
  // If an assertion ends the test early, the fixture destroys the world after the test's locals
  // are gone; static storage keeps the probe's target valid even then.
  static bool servicesAliveAtExit;  // set from a screen's destruction; outlives the world
  // Starting at false also makes the test fail if the probe never runs.
  servicesAliveAtExit = false;
  PastSplash();
  Tap("Root/MainMenu/Play");
  CloseAd();
  Frames(1);
  Tap("Root/LevelSelection/Levels/Level1");
  CloseAd();
  Frames(UILevelSelection::kLoadingEvery * 101 + 0.1);
  BaseMenu* level = MenuManager::Instance()->ScreenForState(GameState::GamePlayScene);
  ASSERT_NE(level, nullptr);
  level->element().AddComponent<ExitProbe>().servicesAlive = &servicesAliveAtExit;
  // Runs the probe through the level's destruction. The raw pointer `level` dangles from here on,
  // so only the flag is read afterwards.
  world.reset();  // every screen, service and routine goes; run under the sanitizer build too
  EXPECT_TRUE(servicesAliveAtExit);
}

}  // namespace
}  // namespace ovr
