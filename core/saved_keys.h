#pragma once
// Every key of the saved store, with the value a reader gets while the key is
// missing. Nothing else in the game spells a key: callers use these constants.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store.h"

namespace ovr {

// A saved 32-bit integer under an exact, case-sensitive key.
struct SavedKey {
  std::string_view name;
  int32_t def = 0;  // what Get returns while the key is missing

  int32_t Get(const Store& store) const { return store.GetInt(name, def); }
  void Set(Store& store, int32_t value) const { store.SetInt(name, value); }
  bool Exists(const Store& store) const { return store.HasKey(name); }
};

namespace keys {

// Terms and consent (splash).
inline constexpr SavedKey TermsShown{"TermsShown", 0};
inline constexpr SavedKey userConsent{"userConsent", 0};
// Rate prompt: 1 once the player went to the store page.
inline constexpr SavedKey RateUs{"RateUs", 0};
// Level progress.
inline constexpr SavedKey unlockedLevels{"unlockedLevels", 0};
inline constexpr SavedKey isUnlockShown{"isUnlockShown", 0};
inline constexpr SavedKey levelNumber{"levelNumber", 0};
// Exclusive upper bound of the pizza positions drawn for orders.
inline constexpr SavedKey RecipeRange{"RecipeRange", 0};
// Ingredient unlocks and their one-time celebrations.
inline constexpr SavedKey unlockPaproni{"unlockPaproni", 0};
inline constexpr SavedKey unlockOliveMash{"unlockOliveMash", 0};
inline constexpr SavedKey unlockFish{"unlockFish", 0};
inline constexpr SavedKey unlockPinapple{"unlockPinapple", 0};
inline constexpr SavedKey unlockBeef{"unlockBeef", 0};
inline constexpr SavedKey CC{"CC", 0};    // pepperoni celebration shown
inline constexpr SavedKey TC{"TC", 0};    // olive and mushroom celebration shown
inline constexpr SavedKey LC{"LC", 0};    // fish celebration shown
inline constexpr SavedKey PiC{"PiC", 0};  // pineapple celebration shown
inline constexpr SavedKey BeC{"BeC", 0};  // beef celebration shown
// Coins saved across levels.
inline constexpr SavedKey TotalCoins{"TotalCoins", 0};
// Market upgrades bought (1) or not (0).
inline constexpr SavedKey CheeseUpgrade{"CheeseUpgrade", 0};
inline constexpr SavedKey BeefUpgrade{"BeefUpgrade", 0};
inline constexpr SavedKey ChickenUpgrade{"ChickenUpgrade", 0};
inline constexpr SavedKey OvenUpgrade{"OvenUpgrade", 0};
inline constexpr SavedKey FishUpgrade{"FishUpgrade", 0};
inline constexpr SavedKey DrinkUpgrade{"DrinkUpgrade", 0};
inline constexpr SavedKey MashroomUpgrade{"MashroomUpgrade", 0};
inline constexpr SavedKey OliveUpgrade{"OliveUpgrade", 0};
inline constexpr SavedKey PaproniUpgrade{"PaproniUpgrade", 0};
inline constexpr SavedKey PinappleUpgrade{"PinappleUpgrade", 0};
inline constexpr SavedKey SaladUpgrade{"SaladUpgrade", 0};
inline constexpr SavedKey SoupUpgrade{"SoupUpgrade", 0};
inline constexpr SavedKey LegUpgrade{"LegUpgrade", 0};
// Coin value of an ingredient or item in orders: 5, or 10 once upgraded.
inline constexpr SavedKey PriceWithCheese{"PriceWithCheese", 5};
inline constexpr SavedKey PriceWithBeef{"PriceWithBeef", 5};
inline constexpr SavedKey PriceWithChicken{"PriceWithChicken", 5};
inline constexpr SavedKey PricewithFish{"PricewithFish", 5};
inline constexpr SavedKey PriceWithDrink{"PriceWithDrink", 5};
inline constexpr SavedKey PriceWithMashroom{"PriceWithMashroom", 5};
inline constexpr SavedKey PriceWithOlive{"PriceWithOlive", 5};
inline constexpr SavedKey PriceWithPaproni{"PriceWithPaproni", 5};
inline constexpr SavedKey PriceWithPiapple{"PriceWithPiapple", 5};
inline constexpr SavedKey PriceWithSalad{"PriceWithSalad", 5};
inline constexpr SavedKey PriceWithSoup{"PriceWithSoup", 5};
inline constexpr SavedKey PriceWithLeg{"PriceWithLeg", 5};
inline constexpr SavedKey UpgradeCount{"UpgradeCount", 0};
// First-time station hints dismissed (1): drinks, soup, grill, chicken leg, salad.
inline constexpr SavedKey HintDrinks{"HintDrinks", 0};
inline constexpr SavedKey HintSoup{"HintSoup", 0};
inline constexpr SavedKey HintGrill{"HintGrill", 0};
inline constexpr SavedKey HintLeg{"HintLeg", 0};
inline constexpr SavedKey HintSalad{"HintSalad", 0};
// Kitchen capacity; nothing writes these, so they read their defaults.
inline constexpr SavedKey GrillUpgrade{"GrillUpgrade", 0};
inline constexpr SavedKey PattyOnBurner{"PattyOnBurner", 2};
inline constexpr SavedKey B_or_BOnTray{"B_or_BOnTray", 2};

// Best stars of a level (0 to 3): "STARS" followed by the level number.
inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 10;
inline constexpr int32_t kStarsDefault = 0;
std::string StarsKey(int level);

// Every fixed key above, in catalogue order.
const std::vector<SavedKey>& Catalogue();
// Every key name the game may write: the catalogue plus the ten stars keys.
std::vector<std::string> AllKeyNames();

}  // namespace keys
}  // namespace ovr
