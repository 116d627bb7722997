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

}  // namespace

// Every path the player reads, kept once in the view: a turn reads dozens of
// them, and joining and hashing them anew each time cost more than the reads.
struct LevelPlayer::Paths {
  using Id = ScreenView::PathId;
  std::array<Id, 3> card, barFill, smile;
  std::array<std::array<Id, 3>, 3> container, tick;  // [window][container]
  std::array<Id, 2> baking;
  std::array<std::vector<Id>, 2> inOven;   // [oven][pizza]: the pizza baking there
  std::array<Id, 2> placeSliced;           // a serving place's slice counter
  std::array<std::vector<Id>, 2> onPlace;  // [place][pizza]: the pizza on the place
  std::array<Id, 2> tray, trayLock, trayBun, trayBread, trayPatty, traySalad;
  std::array<Id, 2> patty, burnerLock;
  std::vector<Id> button, onTable;                   // by the index in kAllIngredients
  std::vector<std::pair<std::string, Id>> machines;  // a product and its machine's bay
  std::array<Id, kSteps> step;
  Id table, dustBin, saladBoard, pattyDrawer, bunDrawer, breadDrawer;

  explicit Paths(const ScreenView& v)
      : table(v.Keep(kTable)),
        dustBin(v.Keep(kKitchen + "DustBin")),
        saladBoard(v.Keep(kKitchen + "SaladBoard")),
        pattyDrawer(v.Keep(kBurgers + "PattyDrawer")),
        bunDrawer(v.Keep(kBurgers + "BunDrawer")),
        breadDrawer(v.Keep(kBurgers + "BreadDrawer")) {
    const std::string cards = kGame + "Cafe/Orders/";
    for (int w = 0; w < 3; ++w) {
      const std::string c = cards + kCardNames[w];
      card[w] = v.Keep(c);
      barFill[w] = v.Keep(kGame + "Cafe/Patience/" + kBarNames[w] + "/Fill");
      smile[w] = v.Keep(kGame + "Cafe/Customers/" + kCustomerNames[w] + "/Smile");
      for (int i = 0; i < 3; ++i) {
        container[w][i] = v.Keep(c + "/" + kContainers[i]);
        tick[w][i] = v.Keep(c + "/" + kTicks[i]);
      }
    }
    for (int i = 0; i < 2; ++i) {
      const std::string oven = kKitchen + kOvens[i];
      baking[i] = v.Keep(oven + "/Baking");
      const std::string place = kKitchen + kPlaces[i];
      placeSliced[i] = v.Keep(place + "/4");
      for (const Recipe& r : Pizzas()) {
        inOven[i].push_back(v.Keep(oven + "/Pizzas/" + r.item));
        onPlace[i].push_back(v.Keep(place + "/" + r.item));
      }
      const std::string t = kBurgers + kTrays[i];
      tray[i] = v.Keep(t);
      trayLock[i] = v.Keep(t + "/" + burger::kLock);
      trayBun[i] = v.Keep(t + "/" + burger::kBun);
      trayBread[i] = v.Keep(t + "/" + burger::kBread);
      trayPatty[i] = v.Keep(t + "/" + burger::kPatty);
      traySalad[i] = v.Keep(t + "/" + burger::kSalad);
      patty[i] = v.Keep(kBurgers + kPatties[i]);
      burnerLock[i] = v.Keep(kBurgers + "BurnerLock" + std::to_string(i + 1));
    }
    for (const std::string& i : kAllIngredients) {
      button.push_back(v.Keep(kKitchen + "Ingredients/" + i));
      onTable.push_back(v.Keep(kTable + "/" + i));
    }
    for (const auto& [item, bay] : kMachineProducts) machines.emplace_back(item, v.Keep(bay));
    for (int i = 0; i < kSteps; ++i) step[i] = v.Keep(kKitchen + "Tutorial/Steps/Step" + std::to_string(i));
  }
};

namespace {

// The index of a layer in kAllIngredients, or -1.
int IngredientIndex(const std::string& layer) {
  for (size_t i = 0; i < kAllIngredients.size(); ++i)
    if (kAllIngredients[i] == layer) return static_cast<int>(i);
  return -1;
}
// The ingredient's button, and the layer as it lies on the table (a layer
// outside kAllIngredients is kept on first use).
ScreenView::PathId ButtonOf(const ScreenView& v, const std::vector<ScreenView::PathId>& buttons,
                            const std::string& layer) {
  const int i = IngredientIndex(layer);
  return i >= 0 ? buttons[i] : v.Keep(kKitchen + "Ingredients/" + layer);
}
ScreenView::PathId OnTable(const ScreenView& v, const std::vector<ScreenView::PathId>& onTable,
                           const std::string& layer) {
  const int i = IngredientIndex(layer);
  return i >= 0 ? onTable[i] : v.Keep(kTable + "/" + layer);
}

bool EndsWith(const std::string& s, const std::string& tail) {
  // The size check comes first because the subtraction would wrap around for a string shorter than
  // the tail.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Removes one want of `item`; true when there was one.
bool Take(std::vector<std::string>& items, const std::string& item) {
  // Erases one match only, so two orders for the same pizza need two pizzas to cover them.
  auto it = std::find(items.begin(), items.end(), item);
  if (it == items.end()) return false;
  items.erase(it);
  return true;
}

bool Wanted(const std::vector<std::string>& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

LevelPlayer::LevelPlayer(ScreenView& view, const Skill& skill, uint64_t seed)
    : view_(view), skill_(skill), rng_(seed), paths_(std::make_unique<Paths>(view)) {}

LevelPlayer::~LevelPlayer() = default;

bool LevelPlayer::SlicedPizza(int place, size_t r) const {
  return view_.Shown(paths_->onPlace[place][r]) && view_.Fill(paths_->placeSliced[place]) >= 1;
}

void LevelPlayer::Watch(double now) {
  const Paths& p = *paths_;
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
  const Paths& p = *paths_;
  std::vector<Want> wants;
  for (int w = 0; w < 3; ++w) {
    if (!windows_[w].shown || !view_.Shown(p.card[w])) continue;
    const double priority = skill_.byPatience ? windows_[w].patience : windows_[w].since;
    for (int c = 0; c < 3; ++c) {
      const ScreenView::PathId container = p.container[w][c];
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

bool LevelPlayer::Tap(ScreenView::PathId path) {
  if (!view_.Tap(path)) return false;
  ++taps_;
  return true;
}

bool LevelPlayer::TapIngredient(const std::string& name) {
  const Paths& p = *paths_;
  std::string pick = name;
  if (skill_.mistake > 0 && rng_.Value() < skill_.mistake) {
    std::vector<std::string> others;
    for (size_t i = 0; i < kAllIngredients.size(); ++i)
      if (kAllIngredients[i] != name && view_.Pressable(p.button[i])) others.push_back(kAllIngredients[i]);
    if (!others.empty()) pick = others[static_cast<size_t>(rng_.Range(0, static_cast<int32_t>(others.size())))];
  }
  return Tap(ButtonOf(view_, p.button, pick));
}

bool LevelPlayer::Tutorial() {
  // The guided level: the pointed-at step is the one button that takes a tap.
  for (const ScreenView::PathId step : paths_->step)
    if (view_.Pressable(step)) return Tap(step);
  return false;
}

bool LevelPlayer::Serve(const std::vector<Want>& wants) {
  const Paths& p = *paths_;
  const std::vector<Recipe>& pizzas = Pizzas();
  std::vector<std::string> items;
  for (const Want& w : wants) items.push_back(w.item);
  // Sliced pizzas on the serving places.
  for (int place = 0; place < 2; ++place) {
    for (size_t r = 0; r < pizzas.size(); ++r)
      if (SlicedPizza(place, r) && Wanted(items, pizzas[r].item) && Tap(p.onPlace[place][r])) return true;
  }
  for (const auto& [item, bay] : p.machines)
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
  const Paths& p = *paths_;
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
      const ScreenView::PathId pizza = p.inOven[oven][r];
      if (!view_.Shown(pizza)) continue;
      const std::string sprite = view_.Sprite(pizza);
      if (EndsWith(sprite, "_burnt")) return Tap(pizza);
      if (EndsWith(sprite, "_baked") && freePlace) {
        if (Tap(p.baking[oven])) return true;
        if (Tap(pizza)) return true;
      }
    }
  }
  for (const ScreenView::PathId patty : p.patty) {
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
        if (SlicedPizza(place, r) && !Wanted(items, pizzas[r].item)) {
          Tap(p.onPlace[place][r]);
          return Tap(p.dustBin);
        }
      }
    }
  }
  return false;
}

bool LevelPlayer::MakePizza(const std::vector<Want>& wants) {
  const Paths& p = *paths_;
  const std::vector<Recipe>& pizzas = Pizzas();
  std::vector<std::string> missing;
  for (const Want& w : wants)
    if (PizzaOf(w.item)) missing.push_back(w.item);
  // What is already on its way: in the ovens and on the serving places.
  for (size_t r = 0; r < pizzas.size(); ++r) {
    for (int oven = 0; oven < 2; ++oven) {
      const ScreenView::PathId pizza = p.inOven[oven][r];
      if (view_.Shown(pizza) && !EndsWith(view_.Sprite(pizza), "_burnt")) Take(missing, pizzas[r].item);
    }
    for (int place = 0; place < 2; ++place)
      if (view_.Shown(p.onPlace[place][r])) Take(missing, pizzas[r].item);
  }
  const bool onTable = view_.Shown(OnTable(view_, p.onTable, kBase.front()));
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
    Tap(p.table);
    tableRecipe_.clear();
    if (view_.Shown(OnTable(view_, p.onTable, kBase.front()))) return Tap(p.dustBin);
    return true;
  }
  for (const std::string& step : steps)
    if (!view_.Shown(OnTable(view_, p.onTable, step))) return TapIngredient(step);
  // Complete: into a free oven.
  return Tap(p.table);
}

bool LevelPlayer::MakeBurger(const std::vector<Want>& wants) {
  const Paths& p = *paths_;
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
  // Must come before Wants, which reads the windows updated here.
  Watch(now);
  // While a guided step takes the tap, nothing else is tried in that turn.
  if (Tutorial()) return true;
  const std::vector<Want> wants = Wants();
  if (Serve(wants)) return true;
  if (Tidy(wants)) return true;
  if (MakeBurger(wants)) return true;
  return MakePizza(wants);
}

}  // namespace ovr::autoplay
