#pragma once
// Headless worlds for the kitchen's tests: the run's services with named
// clips, a clock advanced in frames, and either the kitchen stations on
// their own (the level screen replaced by a recording link) or the real
// level-play screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "content/level/gameplay_screen.h"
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

namespace ovr::kitchen_test {

// The run's services, with every clip named after its field.
class ServicesFixture : public ::testing::Test {
 protected:
  World world;
  GameManager* gm = nullptr;
  SoundManager* sound = nullptr;

  ServicesFixture() {
    world.log().SetEcho(false);
    Element* services = world.CreateElement("Services");
    gm = &world.CreateElement("GameManager", services)->AddComponent<GameManager>();
    gm->tipValue = 1.0f;
    gm->currentLevel = 2;
    Element* se = world.CreateElement("SoundManager", services);
    se->AddComponent<AudioSource>();
    sound = &se->AddComponent<SoundManager>();
    sound->Tap = "Tap";
    sound->RecipeComplete = "RecipeComplete";
    sound->itemTrash = "itemTrash";
    sound->sparkle = "sparkle";
    sound->OvenSound = "OvenSound";
    world.Step(0);  // GameManager writes the first-run defaults
    world.audio().TakePlayed();
  }

  double Now() const { return world.clock().time(); }

  // Advances game time to `t` seconds in frames of `frame` (time scale 1).
  void AdvanceTo(double t, double frame = 1.0 / 60) {
    const int64_t end = SecondsToMicros(t);
    while (world.clock().gameMicros() < end) {
      const int64_t left = end - world.clock().gameMicros();
      world.Step(MicrosToSeconds(std::min<int64_t>(left, SecondsToMicros(frame))));
    }
  }
  void Advance(double seconds) { AdvanceTo(Now() + seconds); }

  std::vector<std::string> Sounds() { return world.audio().TakePlayed(); }

  // Taps an element's button as the player (or the driver) would.
  bool Tap(Element* e) {
    bool ok = e && world.input().Click(*e);
    world.Settle();
    return ok;
  }
};

// Records what the stations ask of the level screen.
struct RecordingLevel : LevelLink {
  int forgets = 0;
  std::vector<std::pair<Element*, float>> waits;
  int dustbins = 0;
  void ForgetFirstItem() override { ++forgets; }
  void Dustbinwait(Element* item, float delay) override { waits.emplace_back(item, delay); }
  void Dustbin() override { ++dustbins; }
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
    kitchen = world.Instantiate([this](World& w, Element& parent) {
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

// The real level-play screen, entered for `level`, with the clock running
// (the briefing's pause lifted) and nobody at the windows yet.
class LevelFixture : public ServicesFixture {
 protected:
  Gameplay* gp = nullptr;
  Element* screen = nullptr;

  void Enter(int level, int customers = 0, uint64_t seed = 7) {
    gm->selectedLevelNumbers = LevelNumbers{level, customers};
    world.random().Seed(seed);
    screen = world.Instantiate(BuildGameplayScreen);
    gp = screen->GetComponent<Gameplay>();
    world.Step(0);  // level start and the briefing
    world.clock().setTimeScale(1);
    Sounds();
  }

  Element* Find(const std::string& path) const { return screen->Find(path); }
  Element* Customer(int window) const { return gp->customers[static_cast<std::size_t>(window)].get(); }
  CustomerProperties* Order(int window) const { return Customer(window)->GetComponent<CustomerProperties>(); }
  Element* Card(int window) const { return gp->customersRecipe[static_cast<std::size_t>(window)].get(); }

  // Seats a customer at a window as an arrival would, with a one-item order
  // (one recipe) or a two-item order (two), and queues the window.
  void Seat(int window, const std::vector<std::string>& recipes, int value = 20) {
    CustomerProperties* order = Order(window);
    if (recipes.size() == 1) {
      order->typeOne_FirstItemSelected = Show(order->typeOne_FirstItem, recipes[0]);
      gm->recipeType = 1;
    } else {
      order->typeTwo_FirstItemSelected = Show(order->typeTwo_FirstItem, recipes[0]);
      order->typeTwo_SecondItemSelected = Show(order->typeTwo_SecondItem, recipes[1]);
      gm->recipeType = 2;
    }
    order->recipeValue = value;
    Card(window)->SetActive(true);
    if (Element* tick = Card(window)->FindChild("Tick")) tick->SetActive(true);
    gp->WindowTimer(window)->element().parent()->SetActive(true);
    customerOrder::instance->addCustomer(window + 1);
    gp->Invoke(Gameplay::PatienceOperationName(window), 0.1f);
  }
  static Element* Show(const Handle<Element>& container, const std::string& recipe) {
    Element* item = container->FindChild(recipe);
    item->SetActive(true);
    return item;
  }

  // Puts a pizza on a serving place, as a pizza moved out of an oven.
  Element* PlacePizza(int place, const std::string& recipe) {
    Element* pizza = (place == 1 ? gp->Place1 : gp->Place2)->FindChild(recipe);
    pizza->SetActive(true);
    return pizza;
  }

  int Label(const Handle<Text>& t) const { return std::stoi(t->text()); }
};

}  // namespace ovr::kitchen_test
