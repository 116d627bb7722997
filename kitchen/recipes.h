#pragma once
// The six pizza recipe names and the rule that matches a prepared item to an
// order slot.
#include <array>
#include <string_view>

namespace ovr::recipes {

inline constexpr std::string_view ChickenPizza = "ChickenPizza";
inline constexpr std::string_view PaproniPizza = "PaproniPizza";
inline constexpr std::string_view VagitalPizza = "VagitalPizza";
inline constexpr std::string_view FishPizza = "FishPizza";
inline constexpr std::string_view PinapplePizza = "PinapplePizza";
inline constexpr std::string_view BeefPizza = "BeefPizza";

inline constexpr std::array<std::string_view, 6> kPizzas{ChickenPizza,  PaproniPizza,  VagitalPizza,
                                                         FishPizza,     PinapplePizza, BeefPizza};

// A prepared item named `prepared` fills a slot asking for `wanted` when the
// names are equal, case included. An empty name is an unfinished pizza and
// fills nothing.
constexpr bool Fills(std::string_view prepared, std::string_view wanted) {
  return !prepared.empty() && prepared == wanted;
}

}  // namespace ovr::recipes
