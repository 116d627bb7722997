#include "app/autoplay/level_player.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "kitchen/grill/burger_names.h"
#include "kitchen/pizza_table/layers.h"
#include "kitchen/pizza_table/pizza_rules.h"
#include "kitchen/recipes.h"

namespace ovr::autoplay {

namespace {

const std::string kGame = "Root/Gameplay/";
const std::string kKitchen = kGame + "Kitchen/";
const std::string kBurgers = kKitchen + "BurgerStation/";
const std::string kTable = kKitchen + "PizzaThings";
const char* const kCardNames[3] = {"RightRecipe", "MiddleRecipe", "LeftRecipe"};
const char* const kBarNames[3] = {"RightPatience", "MiddlePatience", "LeftPatience"};
const char* const kCustomerNames[3] = {"CustomerOne", "CustomerTwo", "CustomerThree"};
// An order card's item containers and the tick each shows once matched.
const char* const kContainers[3] = {"OneItem", "TwoItemFirst", "TwoItemSecond"};
const char* const kTicks[3] = {"OneItemTick", "TwoItemFirstTick", "TwoItemSecondTick"};
const char* const kOvens[2] = {"Oven1", "Oven2"};
const char* const kPlaces[2] = {"Place1", "Place2"};
const char* const kPatties[2] = {"Patty1", "Patty2"};
const char* const kTrays[2] = {"One", "Two"};
constexpr int kSteps = 10;  // the guided level's steps
const std::string kBurger(recipes::Burger);
const std::string kSaladBurger(recipes::SaladBurger);

// Every order item and what makes it: pizzas their toppings, the rest a station.
struct Recipe {
  std::string item;
  std::vector<std::string> toppings;  // after dough, cheese and leaves
};
const std::vector<Recipe>& Pizzas() {
  static const std::vector<Recipe> pizzas = [] {
    std::vector<Recipe> out;
    for (std::string_view pizza : recipes::kPizzas) {
      Recipe r{std::string(pizza), {}};
      for (std::string_view topping : ToppingsOf(pizza)) r.toppings.emplace_back(topping);
      out.push_back(std::move(r));
    }
    return out;
  }();
  return pizzas;
}
const Recipe* PizzaOf(const std::string& item) {
  for (const Recipe& r : Pizzas())
    if (r.item == item) return &r;
  return nullptr;
}
const std::vector<std::string> kBase = {layers::Do, layers::Cheese, layers::Salad};
// The ingredient buttons in the order a slip draws from (the draw takes its
// index from the seed, so the order is part of a seed's play).
const std::vector<std::string> kAllIngredients = {layers::Do,       layers::Cheese, layers::Salad,    layers::Chicken,
                                                  layers::Paproni,  layers::Olive,  layers::Mashroom, layers::Fish,
                                                  layers::Pinapple, layers::Beef};
// Machine products and the element in the machine's bay.
const std::map<std::string, std::string> kMachineProducts = {
    {std::string(recipes::Cola), kKitchen + "Machines/ColaMachine/Cola"},
    {std::string(recipes::Soup), kKitchen + "Machines/SoupMachine/Soup"},
    {std::string(recipes::Leg), kKitchen + "Machines/LegMachine/Leg"}};

// Every path the player reads, built once: a turn reads dozens of them, and
// joining them anew each time cost more than the reads themselves.
struct Paths {
  std::array<std::string, 3> card, barFill, smile;
  std::array<std::array<std::string, 3>, 3> container, tick;  // [window][container]
  std::array<std::string, 2> oven, baking;
  std::array<std::vector<std::string>, 2> inOven;   // [oven][pizza]: the pizza baking there
  std::array<std::string, 2> placeSliced;           // a serving place's slice counter
  std::array<std::vector<std::string>, 2> onPlace;  // [place][pizza]: the pizza on the place
  std::array<std::string, 2> tray, trayLock, trayBun, trayBread, trayPatty, traySalad;
  std::array<std::string, 2> patty, burnerLock;
  std::vector<std::string> button, onTable;  // by the index in kAllIngredients
  std::array<std::string, kSteps> step;
  std::string dustBin = kKitchen + "DustBin";
  std::string saladBoard = kKitchen + "SaladBoard";
  std::string pattyDrawer = kBurgers + "PattyDrawer";
  std::string bunDrawer = kBurgers + "BunDrawer";
  std::string breadDrawer = kBurgers + "BreadDrawer";
};
const Paths& P() {
  static const Paths paths = [] {
    Paths p;
    const std::string cards = kGame + "Cafe/Orders/";
    for (int w = 0; w < 3; ++w) {
      p.card[w] = cards + kCardNames[w];
      p.barFill[w] = kGame + "Cafe/Patience/" + kBarNames[w] + "/Fill";
      p.smile[w] = kGame + "Cafe/Customers/" + kCustomerNames[w] + "/Smile";
      for (int c = 0; c < 3; ++c) {
        p.container[w][c] = p.card[w] + "/" + kContainers[c];
        p.tick[w][c] = p.card[w] + "/" + kTicks[c];
      }
    }
    for (int i = 0; i < 2; ++i) {
      p.oven[i] = kKitchen + kOvens[i];
      p.baking[i] = p.oven[i] + "/Baking";
      const std::string place = kKitchen + kPlaces[i];
      p.placeSliced[i] = place + "/4";
      for (const Recipe& r : Pizzas()) {
        p.inOven[i].push_back(p.oven[i] + "/Pizzas/" + r.item);
        p.onPlace[i].push_back(place + "/" + r.item);
      }
      p.tray[i] = kBurgers + kTrays[i];
      p.trayLock[i] = p.tray[i] + "/" + burger::kLock;
      p.trayBun[i] = p.tray[i] + "/" + burger::kBun;
      p.trayBread[i] = p.tray[i] + "/" + burger::kBread;
      p.trayPatty[i] = p.tray[i] + "/" + burger::kPatty;
      p.traySalad[i] = p.tray[i] + "/" + burger::kSalad;
      p.patty[i] = kBurgers + kPatties[i];
      p.burnerLock[i] = kBurgers + "BurnerLock" + std::to_string(i + 1);
    }
    for (const std::string& i : kAllIngredients) {
      p.button.push_back(kKitchen + "Ingredients/" + i);
      p.onTable.push_back(kTable + "/" + i);
    }
    for (int i = 0; i < kSteps; ++i) p.step[i] = kKitchen + "Tutorial/Steps/Step" + std::to_string(i);
    return p;
  }();
  return paths;
}

// The index of a layer in kAllIngredients, or -1.
int IngredientIndex(const std::string& layer) {
  for (size_t i = 0; i < kAllIngredients.size(); ++i)
    if (kAllIngredients[i] == layer) return static_cast<int>(i);
  return -1;
}
// The ingredient's button, and the layer as it lies on the table; a layer
// outside kAllIngredients has its path joined into `spare`.
const std::string& ButtonOf(const std::string& layer, std::string& spare) {
  const int i = IngredientIndex(layer);
  return i >= 0 ? P().button[i] : (spare = kKitchen + "Ingredients/" + layer);
}
const std::string& OnTable(const std::string& layer, std::string& spare) {
  const int i = IngredientIndex(layer);
  return i >= 0 ? P().onTable[i] : (spare = kTable + "/" + layer);
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Removes one want of `item`; true when there was one.
bool Take(std::vector<std::string>& items, const std::string& item) {
  auto it = std::find(items.begin(), items.end(), item);
  if (it == items.end()) return false;
  items.erase(it);
  return true;
}

// Whether pizza `r` (its index in Pizzas()) lies sliced on serving place `place`.
bool SlicedPizza(ScreenView& view, int place, size_t r) {
  return view.Shown(P().onPlace[place][r]) && view.Fill(P().placeSliced[place]) >= 1;
}

bool Wanted(const std::vector<std::string>& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

LevelPlayer::LevelPlayer(ScreenView& view, const Skill& skill, uint64_t seed)
    : view_(view), skill_(skill), rng_(seed) {}

void LevelPlayer::Watch(double now) {
  const Paths& p = P();
  for (int w = 0; w < 3; ++w) {
    Window& win = windows_[w];
    const bool shown = view_.Shown(p.card[w]);
    if (shown) {
      if (!win.shown) win.since = now;
      const double fill = view_.Fill(p.barFill[w]);
      if (fill >= 0) win.patience = fill;
    } else if (win.shown) {
      // A customer whose card goes smiles when served; one who walks away does not.
      if (view_.Shown(p.smile[w]))
        ++served_;
      else
        ++lost_;
      win.patience = 1;
    }
    win.shown = shown;
  }
}

std::vector<LevelPlayer::Want> LevelPlayer::Wants() const {
  const Paths& p = P();
  std::vector<Want> wants;
  for (int w = 0; w < 3; ++w) {
    if (!windows_[w].shown || !view_.Shown(p.card[w])) continue;
    const double priority = skill_.byPatience ? windows_[w].patience : windows_[w].since;
    for (int c = 0; c < 3; ++c) {
      const std::string& container = p.container[w][c];
      if (!view_.Shown(container) || view_.Shown(p.tick[w][c])) continue;
      // Every shown child but a tick is an ordered item (names may repeat across positions).
      for (const std::string& item : view_.ShownChildren(container)) {
        const bool known = kMachineProducts.count(item) > 0 || PizzaOf(item) || item == kBurger || item == kSaladBurger;
        if (known) wants.push_back({item, priority});
      }
    }
  }
  std::stable_sort(wants.begin(), wants.end(), [](const Want& a, const Want& b) { return a.priority < b.priority; });
  return wants;
}

bool LevelPlayer::Tap(const std::string& path) {
  if (!view_.Tap(path)) return false;
  ++taps_;
  return true;
}

bool LevelPlayer::TapIngredient(const std::string& name) {
  const Paths& p = P();
  std::string pick = name;
  if (skill_.mistake > 0 && rng_.Value() < skill_.mistake) {
    std::vector<std::string> others;
    for (size_t i = 0; i < kAllIngredients.size(); ++i)
      if (kAllIngredients[i] != name && view_.Pressable(p.button[i])) others.push_back(kAllIngredients[i]);
    if (!others.empty()) pick = others[static_cast<size_t>(rng_.Range(0, static_cast<int32_t>(others.size())))];
  }
  std::string spare;
  return Tap(ButtonOf(pick, spare));
}

bool LevelPlayer::Tutorial() {
  // The guided level: the pointed-at step is the one button that takes a tap.
  for (const std::string& step : P().step)
    if (view_.Pressable(step)) return Tap(step);
  return false;
}

bool LevelPlayer::Serve(const std::vector<Want>& wants) {
  const Paths& p = P();
  const std::vector<Recipe>& pizzas = Pizzas();
  std::vector<std::string> items;
  for (const Want& w : wants) items.push_back(w.item);
  // Sliced pizzas on the serving places.
  for (int place = 0; place < 2; ++place) {
    for (size_t r = 0; r < pizzas.size(); ++r)
      if (SlicedPizza(view_, place, r) && Wanted(items, pizzas[r].item) && Tap(p.onPlace[place][r])) return true;
  }
  for (const auto& [item, bay] : kMachineProducts)
    if (view_.Shown(bay) && std::find(items.begin(), items.end(), item) != items.end())
      if (Tap(bay)) return true;
  for (int t = 0; t < 2; ++t) {
    const bool bread = view_.Shown(p.trayBun[t]) || view_.Shown(p.trayBread[t]);
    if (!bread || !view_.Shown(p.trayPatty[t])) continue;
    const std::string& item = view_.Shown(p.traySalad[t]) ? kSaladBurger : kBurger;
    if (std::find(items.begin(), items.end(), item) != items.end())
      if (Tap(p.tray[t])) return true;
  }
  return false;
}

bool LevelPlayer::Tidy(const std::vector<Want>& wants) {
  const Paths& p = P();
  const std::vector<Recipe>& pizzas = Pizzas();
  // Burnt food goes to the dustbin with a tap; baked pizzas move to a free serving place.
  bool freePlace = false;
  for (int place = 0; place < 2; ++place) {
    bool taken = false;
    for (size_t r = 0; r < pizzas.size(); ++r) taken = taken || view_.Shown(p.onPlace[place][r]);
    freePlace = freePlace || !taken;
  }
  for (int oven = 0; oven < 2; ++oven) {
    for (size_t r = 0; r < pizzas.size(); ++r) {
      const std::string& pizza = p.inOven[oven][r];
      if (!view_.Shown(pizza)) continue;
      const std::string sprite = view_.Sprite(pizza);
      if (EndsWith(sprite, "_burnt")) return Tap(pizza);
      if (EndsWith(sprite, "_baked") && freePlace) {
        if (Tap(p.baking[oven])) return true;
        if (Tap(pizza)) return true;
      }
    }
  }
  for (const std::string& patty : p.patty) {
    if (!view_.Shown(patty)) continue;
    const std::string sprite = view_.Sprite(patty);
    if (sprite == "patty_burnt" && Tap(patty)) return true;
    if (sprite == "patty_cooked" && Tap(patty)) return true;
  }
  // A sliced pizza nobody waits for blocks its place: tap it, then the dustbin.
  if (!freePlace) {
    std::vector<std::string> items;
    for (const Want& w : wants) items.push_back(w.item);
    for (int place = 0; place < 2; ++place) {
      for (size_t r = 0; r < pizzas.size(); ++r) {
        if (SlicedPizza(view_, place, r) && !Wanted(items, pizzas[r].item)) {
          Tap(p.onPlace[place][r]);
          return Tap(p.dustBin);
        }
      }
    }
  }
  return false;
}

bool LevelPlayer::MakePizza(const std::vector<Want>& wants) {
  const Paths& p = P();
  const std::vector<Recipe>& pizzas = Pizzas();
  std::vector<std::string> missing;
  for (const Want& w : wants)
    if (PizzaOf(w.item)) missing.push_back(w.item);
  // What is already on its way: in the ovens and on the serving places.
  for (size_t r = 0; r < pizzas.size(); ++r) {
    for (int oven = 0; oven < 2; ++oven) {
      const std::string& pizza = p.inOven[oven][r];
      if (view_.Shown(pizza) && !EndsWith(view_.Sprite(pizza), "_burnt")) Take(missing, pizzas[r].item);
    }
    for (int place = 0; place < 2; ++place)
      if (view_.Shown(p.onPlace[place][r])) Take(missing, pizzas[r].item);
  }
  std::string spare;
  const bool onTable = view_.Shown(OnTable(kBase.front(), spare));
  if (!onTable) tableRecipe_.clear();
  if (tableRecipe_.empty()) {
    if (missing.empty()) return false;
    tableRecipe_ = missing.front();
  }
  const Recipe* recipe = PizzaOf(tableRecipe_);
  std::vector<std::string> steps = kBase;
  steps.insert(steps.end(), recipe->toppings.begin(), recipe->toppings.end());
  // A slip put a topping of another pizza on the table, and the one wanted
  // no longer goes on: tap the table (a whole pizza of another kind goes
  // into the oven) and throw what is left into the dustbin.
  for (size_t i = 0; i < kAllIngredients.size(); ++i) {
    if (Wanted(steps, kAllIngredients[i]) || !view_.Shown(p.onTable[i])) continue;
    Tap(kTable);
    tableRecipe_.clear();
    if (view_.Shown(OnTable(kBase.front(), spare))) return Tap(p.dustBin);
    return true;
  }
  for (const std::string& step : steps)
    if (!view_.Shown(OnTable(step, spare))) return TapIngredient(step);
  // Complete: into a free oven.
  return Tap(kTable);
}

bool LevelPlayer::MakeBurger(const std::vector<Want>& wants) {
  const Paths& p = P();
  int burgers = 0;
  int salads = 0;
  for (const Want& w : wants) {
    if (w.item == kBurger) ++burgers;
    if (w.item == kSaladBurger) ++salads;
  }
  if (burgers + salads == 0) return false;
  int onTrays = 0;
  int withSalad = 0;
  int waitingPatty = 0;
  bool freeTray = false;
  for (int t = 0; t < 2; ++t) {
    if (view_.Shown(p.trayLock[t])) continue;
    const bool bread = view_.Shown(p.trayBun[t]) || view_.Shown(p.trayBread[t]);
    if (!bread) {
      freeTray = true;
      continue;
    }
    ++onTrays;
    if (view_.Shown(p.traySalad[t])) ++withSalad;
    if (!view_.Shown(p.trayPatty[t])) ++waitingPatty;
  }
  int onGrill = 0;
  bool freeBurner = false;
  for (int i = 0; i < 2; ++i) {
    if (view_.Shown(p.patty[i]))
      ++onGrill;
    else if (!view_.Shown(p.burnerLock[i]))
      freeBurner = true;
  }
  if (waitingPatty > onGrill && freeBurner && Tap(p.pattyDrawer)) return true;
  if (salads > withSalad && withSalad < onTrays && Tap(p.saladBoard)) return true;
  if (burgers + salads > onTrays && freeTray) {
    if (Tap(p.bunDrawer) || Tap(p.breadDrawer)) return true;
  }
  return false;
}

bool LevelPlayer::Turn(double now) {
  Watch(now);
  if (Tutorial()) return true;
  const std::vector<Want> wants = Wants();
  if (Serve(wants)) return true;
  if (Tidy(wants)) return true;
  if (MakeBurger(wants)) return true;
  return MakePizza(wants);
}

}  // namespace ovr::autoplay
