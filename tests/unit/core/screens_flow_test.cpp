// The game's own scenes, driven like a player: splash, start screen, the
// back key and the exit panel, the level list and back, a level and home.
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
#include "core/sound_manager.h"
#include "platform/draw_list.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "tests/unit/core/core_test_util.h"

namespace ovr {
namespace {

struct GameFixture : ::testing::Test {
  bool servicesAliveAtExit = false;  // set from a screen's destruction; outlives the world
  MemoryStore* store = nullptr;
  std::unique_ptr<World> world;

  GameFixture() {
    auto owned = std::make_unique<MemoryStore>();
    store = owned.get();
    WorldServices services;
    services.store = std::move(owned);
    world = std::make_unique<World>(std::move(services));
    RegisterOvenRushScenes(*world);
    world->LoadScene(0);
  }
  void Frames(double seconds) { testing_util::Run(*world, seconds); }
  // Reaches the start screen the way a launch does.
  void PastSplash() {
    Frames(2.1);
    ASSERT_EQ(world->activeScene().buildIndex(), 1);
    Frames(0.5);
  }
  Element* At(const std::string& path) { return world->Find(path); }
  std::string Stack() { return At("MenuManager/NavigationStack")->GetComponent<Text>()->text(); }
  void Tap(const std::string& path) {
    Element* e = At(path);
    ASSERT_NE(e, nullptr) << path;
    ASSERT_TRUE(world->input().Click(*e)) << path;
    world->Settle();
  }
  void BackKey() {
    world->input().PressBack();
    world->Step(testing_util::kFrame);
  }
  Handle<Element> Screen(const char* name) { return At(std::string("Root/") + name); }
};

TEST_F(GameFixture, FreshStartWritesExactlyTheFirstRunKeys) {
  PastSplash();
  const std::vector<std::pair<std::string, int32_t>> expected{
      {"RateUs", 0},          {"RecipeRange", 3},    {"unlockBeef", 0},    {"unlockFish", 0},
      {"unlockOliveMash", 0}, {"unlockPaproni", 0}, {"unlockPinapple", 0},
  };
  EXPECT_EQ(store->All(), expected);
  EXPECT_EQ(store->Committed(), expected);

  GameManager* game = GameManager::Instance();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->initialState, GameState::MainMenu);
  EXPECT_FLOAT_EQ(game->tipValue, 0.2f);
}

TEST_F(GameFixture, BackKeyOpensAndClosesTheExitPanelOverTheSameStartScreen) {
  PastSplash();
  EXPECT_EQ(Stack(), "MainMenu");
  Handle<Element> start = Screen("MainMenu");
  ASSERT_TRUE(start);
  EXPECT_TRUE(start->activeInHierarchy());
  EXPECT_EQ(At("Root")->childCount(), 1u);

  BackKey();
  EXPECT_EQ(Stack(), "MainMenu > ExitPanel");
  ASSERT_NE(Screen("ExitPanel").get(), nullptr);
  EXPECT_TRUE(Screen("ExitPanel")->activeInHierarchy());
  EXPECT_EQ(Screen("MainMenu").get(), start.get());
  EXPECT_TRUE(start->activeInHierarchy()) << "the start screen stays shown beneath the popup";
  EXPECT_EQ(world->input().HitTest({960, 200}), At("Root/ExitPanel/BlackBG")) << "the popup takes every tap";

  BackKey();
  EXPECT_EQ(Stack(), "MainMenu");
  EXPECT_EQ(Screen("MainMenu").get(), start.get()) << "no new start screen";
  EXPECT_EQ(At("Root")->childCount(), 1u);
  EXPECT_FALSE(world->quitRequested());

  BackKey();
  Tap("Root/ExitPanel/Dialog/No");
  EXPECT_EQ(Stack(), "MainMenu");
  BackKey();
  Tap("Root/ExitPanel/Dialog/Yes");
  EXPECT_TRUE(world->quitRequested());
}

TEST_F(GameFixture, PlayReachesTheLevelListAndBackMakesAFreshStartScreen) {
  PastSplash();
  Handle<Element> start = Screen("MainMenu");
  world->audio().TakePlayed();
  Tap("Root/MainMenu/Play");
  EXPECT_EQ(Stack(), "MainMenu > LevelSelection");
  EXPECT_FALSE(start) << "the start screen's copy is gone";
  ASSERT_NE(Screen("LevelSelection").get(), nullptr);
  EXPECT_EQ(world->audio().TakePlayed(), (std::vector<std::string>{"click"}));

  BackKey();  // only the start screen listens to the device back key
  EXPECT_EQ(Stack(), "MainMenu > LevelSelection");

  Tap("Root/LevelSelection/Back");
  EXPECT_EQ(Stack(), "MainMenu");
  ASSERT_NE(Screen("MainMenu").get(), nullptr);
  EXPECT_EQ(At("Root")->childCount(), 1u);
  EXPECT_FLOAT_EQ(At("Root/MainMenu/Title")->localScale().x, 0.85f) << "a fresh copy pops its title in again";
  Frames(0.1);
  EXPECT_EQ(world->audio().TakePlayed(), (std::vector<std::string>{"click", "menuMusic"}));
}

TEST_F(GameFixture, LevelButtonsCarryTheCurveAndTheChoiceOutlivesTheList) {
  PastSplash();
  Tap("Root/MainMenu/Play");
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

  Tap("Root/LevelSelection/Levels/Level3");
  EXPECT_EQ(Stack(), "MainMenu > LevelSelection > GamePlayScene");
  GameManager* game = GameManager::Instance();
  EXPECT_FALSE(game->selectedLevel) << "the button went with the level list's copy";
  ASSERT_TRUE(game->selectedLevelNumbers);
  EXPECT_EQ(game->selectedLevelNumbers->levelNumber, 3);
  EXPECT_EQ(game->selectedLevelNumbers->totalCustomersInLevel, 6);
  Frames(0.1);

  // Home from level play, as its home button does.
  MenuManager::Instance()->PushMenu(GameState::LevelSelection);
  world->Settle();
  EXPECT_EQ(Stack(), "MainMenu > LevelSelection > GamePlayScene > LevelSelection");
  Tap("Root/LevelSelection/Back");
  EXPECT_EQ(Stack(), "MainMenu");
  EXPECT_EQ(At("Root")->childCount(), 1u);
}

TEST_F(GameFixture, EveryButtonOnEveryScreenIsALargeTapTarget) {
  PastSplash();
  MenuManager* menus = MenuManager::Instance();
  ASSERT_NE(menus, nullptr);
  for (GameState s : {GameState::MainMenu, GameState::ExitPanel, GameState::LevelSelection, GameState::GamePlayScene}) {
    menus->PushMenu(s);
    world->Step(testing_util::kFrame);
    BaseMenu* screen = menus->ScreenForState(s);
    ASSERT_NE(screen, nullptr) << GameStateName(s);
    int buttons = 0;
    for (Button* b : screen->element().GetComponentsInChildren<Button>(false)) {
      const Rect r = WorldRect(b->element());
      EXPECT_GE(r.w, 96) << b->element().Path();
      EXPECT_GE(r.h, 96) << b->element().Path();
      ++buttons;
    }
    EXPECT_GT(buttons, 0) << GameStateName(s);
  }
}

// Records, from a screen's own destruction at exit, whether the services
// were still there.
struct ExitProbe : Component {
  bool* servicesAlive = nullptr;
  void OnDestroy() override {
    *servicesAlive = SoundManager::Instance() && MenuManager::Instance() && GameManager::Instance();
  }
};

TEST_F(GameFixture, QuittingMidLevelTearsScreensDownBeforeTheServices) {
  PastSplash();
  Tap("Root/MainMenu/Play");
  Tap("Root/LevelSelection/Levels/Level1");
  BaseMenu* level = MenuManager::Instance()->ScreenForState(GameState::GamePlayScene);
  ASSERT_NE(level, nullptr);
  level->element().AddComponent<ExitProbe>().servicesAlive = &servicesAliveAtExit;
  world.reset();  // every screen, service and routine goes; run under the sanitizer build too
  EXPECT_TRUE(servicesAliveAtExit);
}

}  // namespace
}  // namespace ovr
