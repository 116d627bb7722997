#include "market/market_items.h"

namespace ovr {

const std::array<MarketItem, 13>& MarketItems() {
  using M = UpgradeMarket;
  // The oven upgrade unlocks the second oven and bakes nothing faster, so
  // its dialog shows neither the machines' time row nor coin marks: its
  // values are oven counts.
  static const std::array<MarketItem, 13> items{{
      {market::Cheese, &keys::CheeseUpgrade, &keys::PriceWithCheese, &M::Cheese_UpgradedSprite, market::Cheese,
       false, true, &M::CheeseUpgrade},
      {market::Beef, &keys::BeefUpgrade, &keys::PriceWithBeef, &M::Beef_UpgradedSprite, market::Beef, false, true,
       &M::BeefUpgrade},
      {market::Chicken, &keys::ChickenUpgrade, &keys::PriceWithChicken, &M::Chicken_UpgradedSprite, market::Chicken,
       false, true, nullptr},
      {market::Oven, &keys::OvenUpgrade, nullptr, &M::Oven_UpgradedSprite, market::Oven, false, false, nullptr},
      {market::Fish, &keys::FishUpgrade, &keys::PricewithFish, &M::Fish_UpgradedSprite, market::Fish, false, true,
       &M::FishUpgrade},
      {market::Drink, &keys::DrinkUpgrade, &keys::PriceWithDrink, &M::Drink_UpgradedSprite, market::Drink, true,
       false, nullptr},
      {market::Mashroom, &keys::MashroomUpgrade, &keys::PriceWithMashroom, &M::Mashroom_UpgradedSprite,
       market::Mashroom, false, true, nullptr},
      {market::Olive, &keys::OliveUpgrade, &keys::PriceWithOlive, &M::Olive_UpgradedSprite, market::Olive, false,
       true, nullptr},
      {market::Paproni, &keys::PaproniUpgrade, &keys::PriceWithPaproni, &M::Paproni_UpgradedSprite, "Pepperoni",
       false, false, &M::PaproniUpgrade},
      {market::Pinapple, &keys::PinappleUpgrade, &keys::PriceWithPiapple, &M::Pinapple__UpgradedSprite, "PineApple",
       false, true, nullptr},
      {market::Salad, &keys::SaladUpgrade, &keys::PriceWithSalad, &M::Salad_UpgradedSprite, market::Salad, false,
       true, nullptr},
      {market::Soup, &keys::SoupUpgrade, &keys::PriceWithSoup, &M::Soup_UpgradedSprite, market::Soup, true, true,
       nullptr},
      {market::Leg, &keys::LegUpgrade, &keys::PriceWithLeg, &M::Leg_UpgradedSprite, "Chicken Piece", true, true,
       nullptr},
  }};
  return items;
}

const MarketItem* FindMarketItem(std::string_view name) {
  for (const MarketItem& item : MarketItems())
    if (item.name == name) return &item;
  return nullptr;
}

}  // namespace ovr
