#pragma once
// Headless worlds for the kitchen's tests: the kitchen stations on their
// own (the level screen replaced by a recording link) or the real level-play
// screen, on the shared fixtures of tests/unit/support.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "content/level/kitchen_parts.h"
#include "core/game_manager.h"
#include "core/level_properties.h"
#include "core/saved_keys.h"
#include "core/sound_manager.h"
#include "kitchen/level_link.h"
#include "kitchen/oven/pizza_in_oven.h"
#include "kitchen/pizza_table/pizza_on_table.h"
#include "level/customer_order.h"
#include "level/customer_properties.h"
#include "level/gameplay.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "unit/support/level_fixture.h"

namespace ovr::kitchen_test {

using test_support::Us;

// The kitchen's suites play with a tip value of 1 (a full-patience tip is
// then 50 coins) and on level 2, which has no tutorial, unless a test enters
// another level.
template <class Fixture>
class WithKitchenSettings : public Fixture {
 protected:
  WithKitchenSettings() {
    this->gm->tipValue = 1.0f;
    this->gm->currentLevel = 2;
  }
};

using ServicesFixture = WithKitchenSettings<test_support::ServicesFixture>;

// Records what the stations ask of the level screen.
struct RecordingLevel : LevelLink {
  int forgets = 0;
  std::vector<std::pair<Element*, float>> waits;
  int dustbins = 0;
  void ForgetFirstItem() override { ++forgets; }
  void Dustbinwait(Element* item, float delay) override { waits.emplace_back(item, delay); }
  void Dustbin() override { ++dustbins; }
  bool gameEnded = false;
  bool IsGameEnd() const override { return gameEnded; }
};

// The pizza table, its buttons and both ovens, as the level screen has them.
class StationFixture : public ServicesFixture {
 protected:
  Element* kitchen = nullptr;
  kitchen::TableParts table;
  kitchen::OvenParts oven1, oven2;
  Element* lock = nullptr;
  RecordingLevel level;

  StationFixture() {
    kitchen = world.BuildFromPrefab([this](World& w, Element& parent) {
      Element* k = w.CreateElement("Kitchen", &parent);
      table = kitchen::BuildPizzaTable(w, *k, {0, 200, 0}, {0, 450, 0});
      oven1 = kitchen::BuildOven(w, *k, "Oven1", {-200, -200, 0});
      oven2 = kitchen::BuildOven(w, *k, "Oven2", {200, -200, 0});
      lock = w.CreateElement("OvenLock", k);
      table.pizza->oven1 = oven1.animator;
      table.pizza->oven2 = oven2.animator;
      table.pizza->FirstOven = oven1.holder;
      table.pizza->SecoundOven = oven2.holder;
      table.pizza->Lockimg = lock;
      Handle<PizzaOnTable> pizza(table.pizza);
      table.table->GetComponent<Button>()->AddListener([pizza] {
        if (pizza) pizza->UnBakePizzaClick();
      });
      return k;
    });
    LevelLink::Register(&level);
    world.Step(0);  // the table's first frame: the second oven's lock
    Sounds();
  }
  ~StationFixture() override { LevelLink::Unregister(&level); }

  Element* Layer(const std::string& name) const { return table.table->FindChild(name); }
  void TapIngredients(const std::vector<std::string>& names) {
    for (const std::string& n : names) Tap(table.buttons->FindChild(n));
  }
  // Builds a chicken pizza and sends it off with a tap on the table.
  void SendChickenPizza() {
    TapIngredients({"Do", "Cheese", "Salad", "Chicken"});
    Tap(table.table);
  }
  static Element* Pizza(const kitchen::OvenParts& oven, const std::string& recipe) {
    return oven.holder->FindChild(recipe);
  }
  static float Fill(const kitchen::OvenParts& oven) { return oven.bake->CookingBar()->fillAmount(); }
};

// The real level-play screen (tests/unit/support/level_fixture.h).
using LevelFixture = WithKitchenSettings<test_support::LevelFixture>;

}  // namespace ovr::kitchen_test
