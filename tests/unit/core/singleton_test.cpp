// The run-wide lookup: found or made, the diagnostics, the end of a type at
// destruction, and nothing dangling when the world goes away.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/particle_manager.h"
#include "core/sound_manager.h"
#include "tests/unit/core/core_test_util.h"

namespace ovr {
namespace {

using testing_util::AnyLineContains;
using testing_util::CountLines;
using testing_util::TakeLog;

const char* const kQuitWarning =
    "[warning] [Singleton] Instance 'SoundManager' already destroyed on application quit. Won't create again - "
    "returning null.";
const char* const kTwoError =
    "[error] [Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopenning the "
    "scene might fix it.";

TEST(Singleton, FirstLookupWithoutSceneMakesASurvivingElementWithDefaults) {
  World world;
  GameManager* game = GameManager::Instance();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->element().name(), "(singleton) GameManager");
  EXPECT_TRUE(game->element().dontDestroyOnLoad());
  EXPECT_EQ(game->currentLevel, 1);
  EXPECT_EQ(game->recipeType, 1);
  EXPECT_EQ(game->initialState, GameState::MainMenuScene);
  EXPECT_EQ(game->tipValue, 0.0f);
  EXPECT_TRUE(AnyLineContains(TakeLog(world), "(singleton) GameManager"));

  EXPECT_EQ(GameManager::Instance(), game);
  EXPECT_EQ(world.FindObjectsOfType<GameManager>().size(), 1u);
  EXPECT_TRUE(TakeLog(world).empty()) << "a set instance is handed out without a search or a message";
}

TEST(Singleton, InstanceFoundInTheSceneIsUsedAndNotMarkedToSurvive) {
  World world;
  auto& placed = world.CreateElement("Sound")->AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance(), &placed);
  EXPECT_FALSE(placed.element().dontDestroyOnLoad());
}

TEST(Singleton, TwoInScenesLogTheErrorAndUseTheFirstWithoutDestroyingAny) {
  World world;
  auto& first = world.CreateElement("A")->AddComponent<SoundManager>();
  world.CreateElement("B")->AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance(), &first);
  EXPECT_EQ(CountLines(TakeLog(world), kTwoError), 1);
  world.Step(0.016);
  EXPECT_EQ(world.FindObjectsOfType<SoundManager>().size(), 2u);
}

TEST(Singleton, DestroyedInstanceEndsTheTypeWithAWarningPerLookup) {
  World world;
  Element* holder = world.CreateElement("Sound");
  holder->AddComponent<SoundManager>();
  ASSERT_NE(SoundManager::Instance(), nullptr);
  world.Destroy(holder);
  world.Step(0.016);
  TakeLog(world);

  EXPECT_EQ(SoundManager::Instance(), nullptr);
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  EXPECT_EQ(CountLines(TakeLog(world), kQuitWarning), 2);
  EXPECT_TRUE(world.FindObjectsOfType<SoundManager>(true).empty()) << "no new instance is made";
  EXPECT_NE(GameManager::Instance(), nullptr) << "other types are not affected";
}

TEST(Singleton, StrayDuplicateDestroyedLeavesTheLiveInstanceServing) {
  World world;
  auto& live = world.CreateElement("A")->AddComponent<SoundManager>();
  Element* stray = world.CreateElement("B");
  stray->AddComponent<SoundManager>();
  ASSERT_EQ(SoundManager::Instance(), &live);
  world.Destroy(stray);
  world.Step(0.016);
  EXPECT_EQ(SoundManager::Instance(), &live);
}

TEST(Singleton, EveryWorldIsAFreshRun) {
  {
    World first;
    Element* holder = first.CreateElement("Sound");
    holder->AddComponent<SoundManager>();
    SoundManager::Instance();
    first.Destroy(holder);
    first.Step(0.016);
    ASSERT_EQ(SoundManager::Instance(), nullptr);
  }
  EXPECT_EQ(SoundManager::Instance(), nullptr) << "no world, no instance";
  World second;
  EXPECT_NE(SoundManager::Instance(), nullptr);
}

// Runs a check from its own destruction, as shutdown code does.
struct ShutdownProbe : Component {
  std::function<void()> atDestroy;
  void OnDestroy() override { atDestroy(); }
};

TEST(Singleton, TeardownNeitherDereferencesNoneNorMakesNewServices) {
  bool sawNone = false;
  std::size_t made = 9;
  {
    // A type nobody used yet, looked up while the world is torn down: no
    // service is made at exit.
    World world;
    auto& probe = world.CreateElement("Probe")->AddComponent<ShutdownProbe>();
    probe.atDestroy = [&] {
      sawNone = ParticleManager::Instance() == nullptr;
      made = probe.world().FindObjectsOfType<ParticleManager>(true).size();
    };
    world.Step(0.016);
  }
  EXPECT_TRUE(sawNone);
  EXPECT_EQ(made, 0u);

  sawNone = false;
  bool parked = false;
  {
    // Later elements go first: the screen stack parks its stack while the
    // GameManager still lives, then the GameManager goes, then the probe
    // looks it up and gets none.
    World world;
    auto& probe = world.CreateElement("Probe")->AddComponent<ShutdownProbe>();
    world.CreateElement("Game")->AddComponent<GameManager>();
    auto& parkCheck = world.CreateElement("ParkCheck")->AddComponent<ShutdownProbe>();
    world.CreateElement("Menus")->AddComponent<MenuManager>();
    parkCheck.atDestroy = [&] {
      GameManager* game = GameManager::Instance();
      parked = game && game->navigationManager.navigationStacks.count("Untitled") == 1;
    };
    probe.atDestroy = [&] { sawNone = GameManager::Instance() == nullptr; };
    world.Step(0.016);
  }
  EXPECT_TRUE(parked);
  EXPECT_TRUE(sawNone);
}

}  // namespace
}  // namespace ovr
