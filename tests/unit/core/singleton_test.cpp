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

// Runs a check from its own destruction, as shutdown code does.
struct ShutdownProbe : Component {
  std::function<void()> atDestroy;
  void OnDestroy() override { atDestroy(); }
};

TEST(Singleton, FirstLookupWithoutSceneMakesASurvivingElementWithDefaults) {
  World world;
  GameManager* game = GameManager::Instance();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->element().name(), "(singleton) GameManager");
  EXPECT_TRUE(game->element().keptAcrossLoads());
  EXPECT_EQ(game->currentLevel, 1);
  EXPECT_EQ(game->recipeType, 1);
  EXPECT_EQ(game->initialState, GameState::MainMenuScene);
  EXPECT_EQ(game->tipValue, 0.0f);
  EXPECT_TRUE(AnyLineContains(TakeLog(world), "(singleton) GameManager"));

  EXPECT_EQ(GameManager::Instance(), game);
  EXPECT_EQ(world.ComponentsOfType<GameManager>().size(), 1u);
  EXPECT_TRUE(TakeLog(world).empty()) << "a set instance is handed out without a search or a message";
}

TEST(Singleton, InstanceFoundInTheSceneIsUsedAndNotMarkedToSurvive) {
  World world;
  auto& placed = world.CreateElement("Sound")->AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance(), &placed);
  EXPECT_FALSE(placed.element().keptAcrossLoads());
}

TEST(Singleton, TwoInScenesLogTheErrorAndUseTheFirstWithoutDestroyingAny) {
  World world;
  auto& first = world.CreateElement("A")->AddComponent<SoundManager>();
  world.CreateElement("B")->AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance(), &first);
  EXPECT_EQ(CountLines(TakeLog(world), kTwoError), 1);
  world.Step(0.016);
  EXPECT_EQ(world.ComponentsOfType<SoundManager>().size(), 2u);
}

TEST(Singleton, ReloadingTheSceneHandsOutTheNewScenesInstance) {
  // A scene load destroys the old scene's services: not an application quit.
  World world;
  world.RegisterScene(1, SceneDef{"Screens", [](World& w, Element& root) {
                                    w.CreateElement("Sound", &root)->AddComponent<SoundManager>();
                                  }});
  world.LoadScene(1);
  SoundManager* first = SoundManager::Instance();
  ASSERT_NE(first, nullptr);
  world.LoadScene(1);
  world.Step(0.016);
  SoundManager* second = SoundManager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->element().keptAcrossLoads()) << "the new scene's own, not a made one";
  EXPECT_EQ(world.ComponentsOfType<SoundManager>(true).size(), 1u);
  EXPECT_EQ(CountLines(TakeLog(world), kQuitWarning), 0);

  // Destroyed in play without a scene load: the next lookup makes one.
  world.Destroy(&second->element());
  world.Step(0.016);
  SoundManager* made = SoundManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->element().keptAcrossLoads());
}

TEST(Singleton, DestroyedAtQuitEndsTheTypeWithAWarningPerLookup) {
  int nones = 0;
  std::vector<std::string> lines;
  {
    World world;
    // Later elements go first at quit: the sound service, then the probe.
    auto& probe = world.CreateElement("Probe")->AddComponent<ShutdownProbe>();
    world.CreateElement("Sound")->AddComponent<SoundManager>();
    ASSERT_NE(SoundManager::Instance(), nullptr);
    world.Step(0.016);
    TakeLog(world);
    probe.atDestroy = [&] {
      nones = (SoundManager::Instance() == nullptr) + (SoundManager::Instance() == nullptr);
      lines = TakeLog(probe.world());
    };
  }
  EXPECT_EQ(nones, 2);
  EXPECT_EQ(CountLines(lines, kQuitWarning), 2);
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
    World first;  // its quit ends the type for that run
    first.CreateElement("Sound")->AddComponent<SoundManager>();
    ASSERT_NE(SoundManager::Instance(), nullptr);
  }
  EXPECT_EQ(SoundManager::Instance(), nullptr) << "no world, no instance";
  World second;
  EXPECT_NE(SoundManager::Instance(), nullptr);
}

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
      made = probe.world().ComponentsOfType<ParticleManager>(true).size();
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
