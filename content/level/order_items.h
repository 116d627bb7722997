#pragma once
// The orderable items, in the child order every order container uses. Order
// draws name an item by this position: 0 and 1 are the side items a level
// may draw (which products stand there is chosen per level, below), 2 is
// only ordered by the rewarded extra customer (while no ingredient is
// unlocked yet), 3 onward are the pizzas in unlock order.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "market/price_manage.h"

namespace ovr::levelcontent {

struct OrderItem {
  std::string_view recipeName;  // element name and ItemName.recipeName
  int value;                    // coin value before any market upgrade
  std::string_view sprite;      // the picture on the order card
  // How the item is made, for the window's hint bar: pictures in order, and a caption.
  std::vector<std::string_view> steps;
  const char* caption;  // in English, translated where shown
  // Whose saved prices make its value; none for the burgers, which no market price covers.
  std::optional<PriceGroup> priceGroup;
};

// The two side items a level orders at positions 0 and 1.
struct LevelSides {
  std::string_view first, second;
};
// Levels 1 to 10 (entry 0 is level 1; its orders are all pizza).
const std::array<LevelSides, 10>& SideItemsByLevel();

// Positions 0..7 on `level`; a level outside 1..10 gets level 2's side items.
std::array<OrderItem, 8> OrderItems(int level);

// The level the screen now being built is for: the level list's choice, or
// the current level.
int LevelBeingBuilt();

}  // namespace ovr::levelcontent
