#pragma once
// Item prices: the coin value of every orderable item is the sum of the saved
// prices of its ingredients (5 each, 10 once upgraded in the market).
// PriceManage reads the twelve prices when it starts and writes the values of
// its nine item groups into their ItemName records. It must start before the
// level's orders are drawn and valued: the level screen's template puts it on
// the screen's element ahead of Gameplay, and the engine starts the
// components of one element in the order they were added.
#include <array>
#include <cstdint>
#include <vector>

#include "kitchen/item_name.h"
#include "platform/component.h"
#include "platform/object.h"

namespace ovr {

// One item group: every order-item element that stands for one product, in
// all order slots of all customers. Scene data only.
struct SetPrice {
  std::vector<Handle<ItemName>> myItems;
};

// The groups, in the order of PriceManage::myItems.
enum class PriceGroup : int {
  Leg = 0,
  Soup,
  Drink,
  ChickenPizza,
  PaproniPizza,
  VagitalPizza,  // olive and mushroom
  FishPizza,     // olive and fish
  PinapplePizza,
  BeefPizza,
};
inline constexpr std::size_t kPriceGroups = 9;

class PriceManage : public Component {
 public:
  std::array<SetPrice, kPriceGroups> myItems;

  // The saved prices, read when the component starts.
  int32_t Cheese = 0;
  int32_t beef = 0;
  int32_t chicken = 0;
  int32_t fish = 0;
  int32_t drink = 0;
  int32_t mashroom = 0;
  int32_t olive = 0;
  int32_t paproni = 0;
  int32_t pinapple = 0;
  int32_t salad = 0;
  int32_t soup = 0;
  int32_t leg = 0;

  // The value of a group's product from the prices read.
  int32_t GroupValue(PriceGroup group) const;
  SetPrice& Group(PriceGroup group) { return myItems[static_cast<std::size_t>(group)]; }

 protected:
  void Start() override;
};

}  // namespace ovr
