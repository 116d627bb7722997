#pragma once
// A headless world with the run's services and one level-play screen built
// from the real template, entered as the level list would enter it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "content/level/gameplay_screen.h"
#include "core/game_manager.h"
#include "core/level_properties.h"
#include "core/saved_keys.h"
#include "core/sound_manager.h"
#include "level/customer_order.h"
#include "level/customer_properties.h"
#include "level/gameplay.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr::testing_level {

class LevelFixture : public ::testing::Test {
 protected:
  World world;
  GameManager* gm = nullptr;
  SoundManager* sound = nullptr;
  Gameplay* gp = nullptr;
  Element* screen = nullptr;

  LevelFixture() {
    world.log().SetEcho(false);
    Element* services = world.CreateElement("Services");
    gm = &world.CreateElement("GameManager", services)->AddComponent<GameManager>();
    gm->tipValue = 0.2f;
    Element* se = world.CreateElement("SoundManager", services);
    se->AddComponent<AudioSource>();
    sound = &se->AddComponent<SoundManager>();
    auto& looper = world.CreateElement("Looper", se)->AddComponent<AudioSource>();
    sound->Looper.reset(&looper);
    sound->BGz = {"menuMusic", "levelMusic"};
    sound->Buttons = {"click"};
    sound->sparkle = "sparkle";
    world.Step(0);  // GameManager writes the first-run defaults
  }

  // Chooses the level with a level button (destroyed at once, as the level
  // list is when level play is pushed) and builds the screen.
  void Enter(int level, int customers, uint64_t seed = 7) {
    Element* button = world.CreateElement("LevelButton");
    auto& props = button->AddComponent<LevelProperties>();
    props.levelNumber = level;
    props.totalCustomersInLevel = customers;
    gm->SelectedLevelSet(button);
    world.random().Seed(seed);
    screen = world.Instantiate(BuildGameplayScreen);
    world.Destroy(button);
    gp = screen->GetComponent<Gameplay>();
    world.Step(0);  // level start runs before the screen's first frame
  }

  void Play() {
    Element* play = screen->Find("Dialogs/Briefing/Play");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->GetComponent<Button>()->Click());
    world.Settle();
  }

  void Advance(double seconds, double fps) {
    const int64_t end = world.clock().gameMicros() + static_cast<int64_t>(seconds * 1e6 + 0.5);
    while (world.clock().gameMicros() < end) world.Step(1.0 / fps);
  }

  int64_t Now() const { return world.clock().gameMicros(); }

  Element* Customer(int w) const { return gp->customers[w].get(); }
  CustomerProperties* Props(int w) const { return Customer(w)->GetComponent<CustomerProperties>(); }
  int Label(const Handle<Text>& t) const { return std::stoi(t->text()); }
  Store& store() { return world.store(); }
};

// Micros of a time in game seconds.
constexpr int64_t Us(double s) { return static_cast<int64_t>(s * 1e6 + 0.5); }

}  // namespace ovr::testing_level
