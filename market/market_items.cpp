/*
 * Holds one constant table that ties each market name to its saved flag, saved ingredient price,
 * upgraded sprite, dialog title and dialog options. The sprite and picture columns are pointers to
 * members of UpgradeMarket, so a row says which field to use and the caller supplies the object,
 * as in `this->*item.upgradedSprite`. The listing walks the whole table on each refresh, while a
 * tap looks up a single row by the tapped element's name.
 */
#include "market/market_items.h"

namespace ovr {

// The array is built on the first call and lives until the program ends, so row addresses stay
// valid between calls. `price` is null for the oven and `picture` for several rows; test them
// before use.
const std::array<MarketItem, 13>& MarketItems() {
  using M = UpgradeMarket;
  // The oven upgrade unlocks the second oven and bakes nothing faster, so
  // its dialog shows neither the machines' time row nor coin marks: its
  // values are oven counts.
  static const std::array<MarketItem, 13> items{{
      {market::Cheese, &keys::CheeseUpgrade, &keys::PriceWithCheese, &M::Cheese_UpgradedSprite, N_("Cheese"),
       TimeRow::Hidden, CoinMarks::Shown, &M::CheeseUpgrade},
      {market::Beef, &keys::BeefUpgrade, &keys::PriceWithBeef, &M::Beef_UpgradedSprite, N_("Beef"), TimeRow::Hidden,
       CoinMarks::Shown, &M::BeefUpgrade},
      {market::Chicken, &keys::ChickenUpgrade, &keys::PriceWithChicken, &M::Chicken_UpgradedSprite, N_("Chicken"),
       TimeRow::Hidden, CoinMarks::Shown, nullptr},
      {market::Oven, &keys::OvenUpgrade, nullptr, &M::Oven_UpgradedSprite, N_("Oven"), TimeRow::Hidden,
       CoinMarks::Hidden, nullptr},
      {market::Fish, &keys::FishUpgrade, &keys::PricewithFish, &M::Fish_UpgradedSprite, N_("Fish"), TimeRow::Hidden,
       CoinMarks::Shown, &M::FishUpgrade},
      {market::Drink, &keys::DrinkUpgrade, &keys::PriceWithDrink, &M::Drink_UpgradedSprite, N_("Drink"), TimeRow::Shown,
       CoinMarks::Hidden, nullptr},
      {market::Mashroom, &keys::MashroomUpgrade, &keys::PriceWithMashroom, &M::Mashroom_UpgradedSprite, N_("Mashroom"),
       TimeRow::Hidden, CoinMarks::Shown, nullptr},
      {market::Olive, &keys::OliveUpgrade, &keys::PriceWithOlive, &M::Olive_UpgradedSprite, N_("Olive"),
       TimeRow::Hidden, CoinMarks::Shown, nullptr},
      {market::Paproni, &keys::PaproniUpgrade, &keys::PriceWithPaproni, &M::Paproni_UpgradedSprite, N_("Pepperoni"),
       TimeRow::Hidden, CoinMarks::Hidden, &M::PaproniUpgrade},
      {market::Pinapple, &keys::PinappleUpgrade, &keys::PriceWithPiapple, &M::Pinapple__UpgradedSprite, N_("PineApple"),
       TimeRow::Hidden, CoinMarks::Shown, nullptr},
      {market::Salad, &keys::SaladUpgrade, &keys::PriceWithSalad, &M::Salad_UpgradedSprite, N_("Salad"),
       TimeRow::Hidden, CoinMarks::Shown, nullptr},
      {market::Soup, &keys::SoupUpgrade, &keys::PriceWithSoup, &M::Soup_UpgradedSprite, N_("Soup"), TimeRow::Shown,
       CoinMarks::Shown, nullptr},
      {market::Leg, &keys::LegUpgrade, &keys::PriceWithLeg, &M::Leg_UpgradedSprite, N_("Chicken Piece"), TimeRow::Shown,
       CoinMarks::Shown, nullptr},
  }};
  return items;
}

const MarketItem* FindMarketItem(std::string_view name) {
  // Bound by reference, since the address returned must point into the static table and not at a
  // loop copy. The match is exact: "Paproni" finds its row, the dialog title "Pepperoni" gives
  // nullptr.
  for (const MarketItem& item : MarketItems())
    if (item.name == name) return &item;
  return nullptr;
}

}  // namespace ovr
