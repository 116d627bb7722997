#pragma once
// The orderable items, in the child order every order container uses. Order
// draws name an item by this position: 0 and 1 are the side items a level
// may draw, 2 is only ordered by the rewarded extra customer (while no
// ingredient is unlocked yet), 3 onward are the pizzas in unlock order.
#include <array>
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
  std::string_view caption;
  PriceGroup priceGroup;  // whose saved prices make its value
};

// Positions 0..7.
const std::array<OrderItem, 8>& OrderItems();

}  // namespace ovr::levelcontent
