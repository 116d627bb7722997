#include "content/level/order_items.h"

#include <initializer_list>
#include <utility>

#include "core/game_manager.h"
#include "kitchen/recipes.h"
#include "platform/translation.h"

namespace ovr::levelcontent {
namespace {

OrderItem Item(std::string_view recipe, int value, std::string_view sprite, std::vector<std::string_view> steps,
               const char* caption, std::optional<PriceGroup> group) {
  return OrderItem{recipe, value, sprite, std::move(steps), caption, group};
}

// A pizza's hint: the base layers, then its toppings.
OrderItem Pizza(std::string_view recipe, int value, std::string_view sprite,
                std::initializer_list<std::string_view> toppings, PriceGroup group) {
  std::vector<std::string_view> steps{"ing_Do", "ing_Cheese", "ing_Salad"};
  steps.insert(steps.end(), toppings.begin(), toppings.end());
  return Item(recipe, value, sprite, std::move(steps), N_("then bake"), group);
}

// Every product a customer can order. Values: side items 5, pizzas the sum
// of their toppings' prices (cheese, salad and each main topping at 5; the
// market's prices overwrite them); the burgers have no market price: bun and
// patty 10, with salad 15.
const OrderItem kCola =
    Item(recipes::Cola, 5, "item_Cola", {"machine_cola"}, N_("From the cola machine"), PriceGroup::Drink);
const OrderItem kSoup =
    Item(recipes::Soup, 5, "item_Soup", {"machine_soup"}, N_("From the soup pot"), PriceGroup::Soup);
const OrderItem kLeg = Item(recipes::Leg, 5, "item_Leg", {"machine_leg"}, N_("From the leg fryer"), PriceGroup::Leg);
const OrderItem kBurger =
    Item(recipes::Burger, 10, "item_Burger", {"bun", "patty_raw"}, N_("bun, grill the patty"), {});
const OrderItem kSaladBurger = Item(recipes::SaladBurger, 15, "item_SaladBurger", {"bun", "patty_raw", "salad_board"},
                                    N_("patty, then salad"), {});
const OrderItem kChickenPizza =
    Pizza(recipes::ChickenPizza, 15, "item_ChickenPizza", {"ing_Chicken"}, PriceGroup::ChickenPizza);
const OrderItem kPaproniPizza =
    Pizza(recipes::PaproniPizza, 15, "item_PaproniPizza", {"ing_Paproni"}, PriceGroup::PaproniPizza);
const OrderItem kVagitalPizza =
    Pizza(recipes::VagitalPizza, 20, "item_VagitalPizza", {"ing_Olive", "ing_Mashroom"}, PriceGroup::VagitalPizza);
const OrderItem kFishPizza =
    Pizza(recipes::FishPizza, 20, "item_FishPizza", {"ing_Olive", "ing_Fish"}, PriceGroup::FishPizza);
const OrderItem kPinapplePizza =
    Pizza(recipes::PinapplePizza, 15, "item_PinapplePizza", {"ing_Pinapple"}, PriceGroup::PinapplePizza);

const OrderItem& Side(std::string_view recipe) {
  for (const OrderItem* item : {&kCola, &kSoup, &kLeg, &kBurger, &kSaladBurger})
    if (item->recipeName == recipe) return *item;
  return kCola;
}

}  // namespace

const std::array<LevelSides, 10>& SideItemsByLevel() {
  // Introduced one or two at a time: drink and soup first, the burger on 4,
  // the chicken leg on 6, the salad burger on 8; each is ordered on at least
  // two levels so that its market upgrade pays.
  static const std::array<LevelSides, 10> table{{
      {recipes::Cola, recipes::Soup},         // 1: never drawn, pizza only
      {recipes::Cola, recipes::Soup},         // 2
      {recipes::Cola, recipes::Soup},         // 3
      {recipes::Burger, recipes::Cola},       // 4
      {recipes::Burger, recipes::Soup},       // 5
      {recipes::Leg, recipes::Cola},          // 6
      {recipes::Leg, recipes::Burger},        // 7
      {recipes::SaladBurger, recipes::Soup},  // 8
      {recipes::SaladBurger, recipes::Leg},   // 9
      {recipes::Cola, recipes::SaladBurger},  // 10
  }};
  return table;
}

std::array<OrderItem, 8> OrderItems(int level) {
  const LevelSides& sides = SideItemsByLevel()[level >= 1 && level <= 10 ? level - 1 : 1];
  return {{
      Side(sides.first),
      Side(sides.second),
      kLeg,
      kChickenPizza,
      kPaproniPizza,
      kVagitalPizza,
      kFishPizza,
      kPinapplePizza,
  }};
}

int LevelBeingBuilt() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return 0;
  if (gm->selectedLevelNumbers) return gm->selectedLevelNumbers->levelNumber;
  return gm->currentLevel;
}

}  // namespace ovr::levelcontent
