#pragma once
// Shared test support for the suites that play a level: a headless world
// with the run's services, and the real level-play screen built from its
// template and entered as the level list enters it.
//
// Time: the fixtures read game time as the clock counts it, in whole
// microseconds (Now(), Us(seconds)). AdvanceTo and AdvanceBy land exactly on
// a time (their last frame is cut short); Advance runs whole frames of one
// rate, as a real frame loop would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "content/level/gameplay_screen.h"
#include "core/game_manager.h"
#include "core/level_properties.h"
#include "core/saved_keys.h"
#include "core/sound_manager.h"
#include "level/customer_order.h"
#include "level/customer_properties.h"
#include "level/customer_recipe.h"
#include "level/gameplay.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr::test_support {

// Microseconds of a time given in game seconds.
constexpr int64_t Us(double seconds) { return SecondsToMicros(seconds); }

// The run's services: a GameManager with the game's tip value and a
// SoundManager whose clips are named after their fields ("Tap", "sparkle",
// "click" for the menu button, "menuMusic" and "levelMusic").
class ServicesFixture : public ::testing::Test {
 protected:
  World world;
  GameManager* gm = nullptr;
  SoundManager* sound = nullptr;

  ServicesFixture() {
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
    sound->Tap = "Tap";
    sound->RecipeComplete = "RecipeComplete";
    sound->itemTrash = "itemTrash";
    sound->Refused = "Refused";
    sound->sparkle = "sparkle";
    sound->OvenSound = "OvenSound";
    world.Step(0);  // GameManager writes the first-run defaults
    world.audio().TakePlayed();
  }

  // Game time, in microseconds.
  int64_t Now() const { return world.clock().gameMicros(); }

  // Runs frames of `frame` seconds (time scale 1) until game time is exactly
  // `until`: the last frame is cut short.
  void AdvanceTo(int64_t until, double frame = 1.0 / 60) {
    while (Now() < until) world.Step(MicrosToSeconds(std::min<int64_t>(until - Now(), SecondsToMicros(frame))));
  }
  void AdvanceBy(double seconds, double frame = 1.0 / 60) { AdvanceTo(Now() + Us(seconds), frame); }
  // Runs whole frames at `fps` until `seconds` of game time have passed; the
  // last frame may end a little later.
  void Advance(double seconds, double fps) {
    const int64_t end = Now() + Us(seconds);
    while (Now() < end) world.Step(1.0 / fps);
  }

  // The clips played since the last call.
  std::vector<std::string> Sounds() { return world.audio().TakePlayed(); }

  // Taps an element's button as the player (or the driver) would.
  bool Tap(Element* e) {
    bool ok = e && world.input().Click(*e);
    world.Settle();
    return ok;
  }

  Store& store() { return world.store(); }
};

// The real level-play screen.
class LevelFixture : public ServicesFixture {
 protected:
  Gameplay* gp = nullptr;
  Element* screen = nullptr;

  // Chooses the level with a level button (destroyed at once, as the level
  // list is when level play is pushed), builds the screen and runs level
  // start: the briefing is up and the game clock stands still.
  void Enter(int level, int customers, uint64_t seed = 7) {
    Element* button = world.CreateElement("LevelButton");
    auto& props = button->AddComponent<LevelProperties>();
    props.levelNumber = level;
    props.totalCustomersInLevel = customers;
    gm->SelectedLevelSet(button);
    world.random().Seed(seed);
    screen = world.BuildFromPrefab(BuildGameplayScreen);
    world.Destroy(button);
    gp = screen->GetComponent<Gameplay>();
    world.Step(0);  // level start runs before the screen's first frame
  }

  // Taps the briefing's Play: customers start to come.
  void Play() {
    Element* play = screen->Find("Dialogs/Briefing/Play");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->GetComponent<Button>()->Click());
    world.Settle();
  }

  // Enters the level with the clock running (the briefing's pause lifted)
  // but nobody called to the windows: the kitchen's tests seat their own.
  void EnterWithClockRunning(int level, int customers = 0, uint64_t seed = 7) {
    Enter(level, customers, seed);
    world.clock().setTimeScale(1);
    Sounds();
  }

  Element* Find(const std::string& path) const { return screen->Find(path); }
  Element* Customer(int window) const { return gp->customers[static_cast<std::size_t>(window)].get(); }
  CustomerProperties* Props(int window) const { return Customer(window)->GetComponent<CustomerProperties>(); }
  Element* Card(int window) const { return gp->customersRecipe[static_cast<std::size_t>(window)].get(); }
  int Label(const Handle<Text>& t) const { return std::stoi(t->text()); }

  // Seats a customer at a window as an arrival would, with a one-item order
  // (one recipe) or a two-item order (two), and queues the window.
  void Seat(int window, const std::vector<std::string>& recipes, int value = 20) {
    CustomerProperties* order = Props(window);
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
    if (Element* tick = Card(window)->FindChild(CustomerRecipe::kTick)) tick->SetActive(true);
    gp->WindowTimer(window)->element().parent()->SetActive(true);
    customerOrder::instance->addCustomer(window + 1);
    gp->CallLater(Gameplay::PatienceOperationName(window), 0.1f);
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
};

}  // namespace ovr::test_support
