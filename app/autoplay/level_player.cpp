#include "app/autoplay/level_player.h"

#include <algorithm>
#include <map>

#include "kitchen/grill/burger_names.h"
#include "kitchen/pizza_table/layers.h"
#include "kitchen/pizza_table/pizza_rules.h"
#include "kitchen/recipes.h"

namespace ovr::autoplay {

namespace {

const std::string kGame = "Root/Gameplay/";
const std::string kKitchen = kGame + "Kitchen/";
const std::string kCards = kGame + "Cafe/Orders/";
const std::string kBars = kGame + "Cafe/Patience/";
const std::string kBurgers = kKitchen + "BurgerStation/";
const std::string kTable = kKitchen + "PizzaThings";
const std::string kDustBin = "DustBin";
const char* const kCardNames[3] = {"RightRecipe", "MiddleRecipe", "LeftRecipe"};
const char* const kBarNames[3] = {"RightPatience", "MiddlePatience", "LeftPatience"};
const std::string kCustomers = kGame + "Cafe/Customers/";
const char* const kCustomerNames[3] = {"CustomerOne", "CustomerTwo", "CustomerThree"};
// An order card's item containers and the tick each shows once matched.
const char* const kContainers[3] = {"OneItem", "TwoItemFirst", "TwoItemSecond"};
const char* const kTicks[3] = {"OneItemTick", "TwoItemFirstTick", "TwoItemSecondTick"};
const char* const kOvens[2] = {"Oven1", "Oven2"};
const char* const kPlaces[2] = {"Place1", "Place2"};
const char* const kPatties[2] = {"Patty1", "Patty2"};
const char* const kTrays[2] = {"One", "Two"};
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
// Machine products: the element in the machine's bay.
const std::map<std::string, std::string> kMachineProducts = {{std::string(recipes::Cola), "Machines/ColaMachine/Cola"},
                                                             {std::string(recipes::Soup), "Machines/SoupMachine/Soup"},
                                                             {std::string(recipes::Leg), "Machines/LegMachine/Leg"}};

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

// The sliced pizza of recipe `item` on serving place `place`, or "" when it is not there.
std::string SlicedPizza(ScreenView& view, const char* place, const std::string& item) {
  const std::string pizza = kKitchen + place + "/" + item;
  return view.Shown(pizza) && view.Fill(kKitchen + place + "/4") >= 1 ? pizza : std::string();
}

bool Wanted(const std::vector<std::string>& items, const std::string& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

LevelPlayer::LevelPlayer(ScreenView& view, const Skill& skill, uint64_t seed)
    : view_(view), skill_(skill), rng_(seed) {}

void LevelPlayer::Watch(double now) {
  for (int w = 0; w < 3; ++w) {
    Window& win = windows_[w];
    const bool shown = view_.Shown(kCards + kCardNames[w]);
    if (shown) {
      if (!win.shown) win.since = now;
      const double fill = view_.Fill(kBars + kBarNames[w] + "/Fill");
      if (fill >= 0) win.patience = fill;
    } else if (win.shown) {
      // A customer whose card goes smiles when served; one who walks away does not.
      if (view_.Shown(kCustomers + kCustomerNames[w] + "/Smile"))
        ++served_;
      else
        ++lost_;
      win.patience = 1;
    }
    win.shown = shown;
  }
}

std::vector<LevelPlayer::Want> LevelPlayer::Wants() const {
  std::vector<Want> wants;
  for (int w = 0; w < 3; ++w) {
    const std::string card = kCards + kCardNames[w];
    if (!windows_[w].shown || !view_.Shown(card)) continue;
    const double priority = skill_.byPatience ? windows_[w].patience : windows_[w].since;
    for (int c = 0; c < 3; ++c) {
      const std::string container = card + "/" + kContainers[c];
      if (!view_.Shown(container) || view_.Shown(card + "/" + kTicks[c])) continue;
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
  std::string pick = name;
  if (skill_.mistake > 0 && rng_.Value() < skill_.mistake) {
    std::vector<std::string> others;
    for (const std::string& i : kAllIngredients)
      if (i != name && view_.Pressable(kKitchen + "Ingredients/" + i)) others.push_back(i);
    if (!others.empty()) pick = others[static_cast<size_t>(rng_.Range(0, static_cast<int32_t>(others.size())))];
  }
  return Tap(kKitchen + "Ingredients/" + pick);
}

bool LevelPlayer::Tutorial() {
  // The guided level: the pointed-at step is the one button that takes a tap.
  for (int i = 0; i < 10; ++i) {
    const std::string step = kKitchen + "Tutorial/Steps/Step" + std::to_string(i);
    if (view_.Pressable(step)) return Tap(step);
  }
  return false;
}

bool LevelPlayer::Serve(const std::vector<Want>& wants) {
  std::vector<std::string> items;
  for (const Want& w : wants) items.push_back(w.item);
  // Sliced pizzas on the serving places.
  for (const char* place : kPlaces) {
    for (const Recipe& r : Pizzas()) {
      const std::string pizza = SlicedPizza(view_, place, r.item);
      if (!pizza.empty() && Wanted(items, r.item) && Tap(pizza)) return true;
    }
  }
  for (const auto& [item, bay] : kMachineProducts)
    if (view_.Shown(kKitchen + bay) && std::find(items.begin(), items.end(), item) != items.end())
      if (Tap(kKitchen + bay)) return true;
  for (const char* tray : kTrays) {
    const std::string t = kBurgers + tray;
    const bool bread = view_.Shown(t + "/" + burger::kBun) || view_.Shown(t + "/" + burger::kBread);
    if (!bread || !view_.Shown(t + "/" + burger::kPatty)) continue;
    const std::string item = view_.Shown(t + "/" + burger::kSalad) ? kSaladBurger : kBurger;
    if (std::find(items.begin(), items.end(), item) != items.end())
      if (Tap(t)) return true;
  }
  return false;
}

bool LevelPlayer::Tidy(const std::vector<Want>& wants) {
  // Burnt food goes to the dustbin with a tap; baked pizzas move to a free serving place.
  bool freePlace = false;
  for (const char* place : kPlaces) {
    bool taken = false;
    for (const Recipe& r : Pizzas()) taken = taken || view_.Shown(kKitchen + place + "/" + r.item);
    freePlace = freePlace || !taken;
  }
  for (const char* oven : kOvens) {
    for (const Recipe& r : Pizzas()) {
      const std::string pizza = kKitchen + oven + "/Pizzas/" + r.item;
      if (!view_.Shown(pizza)) continue;
      const std::string sprite = view_.Sprite(pizza);
      if (EndsWith(sprite, "_burnt")) return Tap(pizza);
      if (EndsWith(sprite, "_baked") && freePlace) {
        if (Tap(kKitchen + oven + "/Baking")) return true;
        if (Tap(pizza)) return true;
      }
    }
  }
  for (const char* patty : kPatties) {
    const std::string p = kBurgers + patty;
    if (!view_.Shown(p)) continue;
    const std::string sprite = view_.Sprite(p);
    if (sprite == "patty_burnt" && Tap(p)) return true;
    if (sprite == "patty_cooked" && Tap(p)) return true;
  }
  // A sliced pizza nobody waits for blocks its place: tap it, then the dustbin.
  if (!freePlace) {
    std::vector<std::string> items;
    for (const Want& w : wants) items.push_back(w.item);
    for (const char* place : kPlaces) {
      for (const Recipe& r : Pizzas()) {
        const std::string pizza = SlicedPizza(view_, place, r.item);
        if (!pizza.empty() && !Wanted(items, r.item)) {
          Tap(pizza);
          return Tap(kKitchen + kDustBin);
        }
      }
    }
  }
  return false;
}

bool LevelPlayer::MakePizza(const std::vector<Want>& wants) {
  std::vector<std::string> missing;
  for (const Want& w : wants)
    if (PizzaOf(w.item)) missing.push_back(w.item);
  // What is already on its way: in the ovens and on the serving places.
  for (const Recipe& r : Pizzas()) {
    for (const char* oven : kOvens) {
      const std::string pizza = kKitchen + oven + "/Pizzas/" + r.item;
      if (view_.Shown(pizza) && !EndsWith(view_.Sprite(pizza), "_burnt")) Take(missing, r.item);
    }
    for (const char* place : kPlaces)
      if (view_.Shown(kKitchen + place + "/" + r.item)) Take(missing, r.item);
  }
  const bool onTable = view_.Shown(kTable + "/" + kBase.front());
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
  for (const std::string& layer : kAllIngredients) {
    if (Wanted(steps, layer) || !view_.Shown(kTable + "/" + layer)) continue;
    Tap(kTable);
    tableRecipe_.clear();
    if (view_.Shown(kTable + "/" + kBase.front())) return Tap(kKitchen + kDustBin);
    return true;
  }
  for (const std::string& step : steps)
    if (!view_.Shown(kTable + "/" + step)) return TapIngredient(step);
  // Complete: into a free oven.
  return Tap(kTable);
}

bool LevelPlayer::MakeBurger(const std::vector<Want>& wants) {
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
  for (const char* tray : kTrays) {
    const std::string t = kBurgers + tray;
    if (view_.Shown(t + "/" + burger::kLock)) continue;
    const bool bread = view_.Shown(t + "/" + burger::kBun) || view_.Shown(t + "/" + burger::kBread);
    if (!bread) {
      freeTray = true;
      continue;
    }
    ++onTrays;
    if (view_.Shown(t + "/" + burger::kSalad)) ++withSalad;
    if (!view_.Shown(t + "/" + burger::kPatty)) ++waitingPatty;
  }
  int onGrill = 0;
  bool freeBurner = false;
  for (int i = 0; i < 2; ++i) {
    if (view_.Shown(kBurgers + kPatties[i]))
      ++onGrill;
    else if (!view_.Shown(kBurgers + "BurnerLock" + std::to_string(i + 1)))
      freeBurner = true;
  }
  if (waitingPatty > onGrill && freeBurner && Tap(kBurgers + "PattyDrawer")) return true;
  if (salads > withSalad && withSalad < onTrays && Tap(kKitchen + "SaladBoard")) return true;
  if (burgers + salads > onTrays && freeTray) {
    if (Tap(kBurgers + "BunDrawer") || Tap(kBurgers + "BreadDrawer")) return true;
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
