/*
 * Turns the saved ingredient prices into the coin values of the order items. Start copies the
 * prices into the fields, GroupValue adds them up for each group, and the sum is written to every
 * item of that group. A price saved after Start does not change values already written.
 */
#include "market/price_manage.h"

#include "core/saved_keys.h"
#include "platform/world.h"

namespace ovr {

// With Cheese at 10 and the others at 5, ChickenPizza gives 10 + 5 + 5 = 20 and VagitalPizza 10 +
// 5 + 5 + 5 = 25.
int32_t PriceManage::GroupValue(PriceGroup group) const {
  switch (group) {
    case PriceGroup::Leg:
      return leg;
    case PriceGroup::Soup:
      return soup;
    case PriceGroup::Drink:
      return drink;
    // Cheese and the leaves are on every pizza.
    case PriceGroup::ChickenPizza:
      return Cheese + salad + chicken;
    case PriceGroup::PaproniPizza:
      return Cheese + salad + paproni;
    case PriceGroup::VagitalPizza:
      return Cheese + salad + olive + mashroom;
    case PriceGroup::FishPizza:
      return Cheese + salad + olive + fish;
    case PriceGroup::PinapplePizza:
      return Cheese + salad + pinapple;
    case PriceGroup::BeefPizza:
      return salad + Cheese + beef;
  }
  // Reached only by a value outside the nine groups.
  return 0;
}

void PriceManage::Start() {
  const Store& store = world().store();
  Cheese = keys::PriceWithCheese.Get(store);
  beef = keys::PriceWithBeef.Get(store);
  chicken = keys::PriceWithChicken.Get(store);
  fish = keys::PricewithFish.Get(store);
  drink = keys::PriceWithDrink.Get(store);
  mashroom = keys::PriceWithMashroom.Get(store);
  olive = keys::PriceWithOlive.Get(store);
  paproni = keys::PriceWithPaproni.Get(store);
  pinapple = keys::PriceWithPiapple.Get(store);
  salad = keys::PriceWithSalad.Get(store);
  soup = keys::PriceWithSoup.Get(store);
  leg = keys::PriceWithLeg.Get(store);

  // The index is cast straight to PriceGroup, so the array and the enum must keep the same order.
  for (std::size_t g = 0; g < myItems.size(); ++g) {
    const int32_t value = GroupValue(static_cast<PriceGroup>(g));
    for (const Handle<ItemName>& item : myItems[g].myItems)
      if (item) item->value = value;
  }
}

}  // namespace ovr
