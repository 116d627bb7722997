#pragma once
// The ten layer names of the pizza table. Each names a layer element of the
// table, the ingredient button that adds it, and the layer in the table's
// rules; nothing else in the game spells them.
#include <array>
#include <string_view>

namespace ovr::layers {

inline constexpr const char* Do = "Do";
inline constexpr const char* Cheese = "Cheese";
inline constexpr const char* Salad = "Salad";
inline constexpr const char* Olive = "Olive";
inline constexpr const char* Mashroom = "Mashroom";
inline constexpr const char* Fish = "Fish";
inline constexpr const char* Chicken = "Chicken";
inline constexpr const char* Paproni = "Paproni";
inline constexpr const char* Pinapple = "Pinapple";
inline constexpr const char* Beef = "Beef";

// In the table's child order (positions 0 to 9).
inline constexpr std::array<const char*, 10> kAll{Do,   Cheese,  Salad,   Olive,    Mashroom,
                                                  Fish, Chicken, Paproni, Pinapple, Beef};

// The layers every pizza starts with; the others are its toppings.
constexpr bool IsBase(std::string_view layer) { return layer == Do || layer == Cheese || layer == Salad; }

}  // namespace ovr::layers
