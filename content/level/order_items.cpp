#include "content/level/order_items.h"

#include "kitchen/recipes.h"

namespace ovr::levelcontent {

const std::array<OrderItem, 8>& OrderItems() {
  // Values: side items 5, pizzas the sum of their toppings' prices (cheese,
  // salad and each main topping at 5); the market's prices overwrite them.
  static const std::array<OrderItem, 8> items{{
      {recipes::Cola, 5, "item_Cola", {"machine_cola"}, "From the cola machine", PriceGroup::Drink},
      {recipes::Soup, 5, "item_Soup", {"machine_soup"}, "From the soup pot", PriceGroup::Soup},
      {recipes::Leg, 5, "item_Leg", {"machine_leg"}, "From the leg fryer", PriceGroup::Leg},
      {recipes::ChickenPizza, 15, "item_ChickenPizza", {"ing_Do", "ing_Cheese", "ing_Salad", "ing_Chicken"}, "then bake",
       PriceGroup::ChickenPizza},
      {recipes::PaproniPizza, 15, "item_PaproniPizza", {"ing_Do", "ing_Cheese", "ing_Salad", "ing_Paproni"}, "then bake",
       PriceGroup::PaproniPizza},
      {recipes::VagitalPizza, 20, "item_VagitalPizza",
       {"ing_Do", "ing_Cheese", "ing_Salad", "ing_Olive", "ing_Mashroom"}, "then bake", PriceGroup::VagitalPizza},
      {recipes::FishPizza, 20, "item_FishPizza", {"ing_Do", "ing_Cheese", "ing_Salad", "ing_Olive", "ing_Fish"}, "then bake",
       PriceGroup::FishPizza},
      {recipes::PinapplePizza, 15, "item_PinapplePizza", {"ing_Do", "ing_Cheese", "ing_Salad", "ing_Pinapple"},
       "then bake", PriceGroup::PinapplePizza},
  }};
  return items;
}

}  // namespace ovr::levelcontent
