#pragma once
// The names of the orderable items (the three machine products, the two
// burgers and the six pizza recipes) and the rule that matches a prepared item to an order slot. Order
// cards, ovens, serving places and the table's naming rules all use these.
#include <array>
#include <string_view>

namespace ovr::recipes {

inline constexpr std::string_view Cola = "Cola";
inline constexpr std::string_view Soup = "Soup";
inline constexpr std::string_view Leg = "Leg";
// The burgers of the grill: bun or bread with a patty, and with salad too.
inline constexpr std::string_view Burger = "Burger";
inline constexpr std::string_view SaladBurger = "SaladBurger";

inline constexpr std::string_view ChickenPizza = "ChickenPizza";
inline constexpr std::string_view PaproniPizza = "PaproniPizza";
inline constexpr std::string_view VagitalPizza = "VagitalPizza";
inline constexpr std::string_view FishPizza = "FishPizza";
inline constexpr std::string_view PinapplePizza = "PinapplePizza";
inline constexpr std::string_view BeefPizza = "BeefPizza";

inline constexpr std::array<std::string_view, 6> kPizzas{ChickenPizza, PaproniPizza,  VagitalPizza,
                                                         FishPizza,    PinapplePizza, BeefPizza};

// Items made by a machine rather than baked.
constexpr bool IsSideItem(std::string_view name) { return name == Cola || name == Soup || name == Leg; }

// A prepared item named `prepared` fills a slot asking for `wanted` when the
// names are equal, case included. An empty name is an unfinished pizza and
// fills nothing.
constexpr bool Fills(std::string_view prepared, std::string_view wanted) {
  return !prepared.empty() && prepared == wanted;
}

}  // namespace ovr::recipes
