/*
 * Lists the names under which progress is saved. Catalogue holds the fixed keys, StarsKey makes
 * the name of a per-level key, and AllKeyNames joins both into one list.
 */
#include "core/saved_keys.h"

namespace ovr::keys {

std::string StarsKey(int level) { return "STARS" + std::to_string(level); }

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<SavedKey>& Catalogue() {
  static const std::vector<SavedKey> all{
      TermsShown,
      userConsent,
      RateUs,
      unlockedLevels,
      isUnlockShown,
      levelNumber,
      RecipeRange,
      unlockPaproni,
      unlockOliveMash,
      unlockFish,
      unlockPinapple,
      unlockBeef,
      CC,
      TC,
      LC,
      PiC,
      BeC,
      TotalCoins,
      CheeseUpgrade,
      BeefUpgrade,
      ChickenUpgrade,
      OvenUpgrade,
      FishUpgrade,
      DrinkUpgrade,
      MashroomUpgrade,
      OliveUpgrade,
      PaproniUpgrade,
      PinappleUpgrade,
      SaladUpgrade,
      SoupUpgrade,
      LegUpgrade,
      PriceWithCheese,
      PriceWithBeef,
      PriceWithChicken,
      PricewithFish,
      PriceWithDrink,
      PriceWithMashroom,
      PriceWithOlive,
      PriceWithPaproni,
      PriceWithPiapple,
      PriceWithSalad,
      PriceWithSoup,
      PriceWithLeg,
      UpgradeCount,
      HintDrinks,
      HintSoup,
      HintGrill,
      HintLeg,
      HintSalad,
      GrillUpgrade,
      PattyOnBurner,
      B_or_BOnTray,
  };
  return all;
}

std::vector<std::string> AllKeyNames() {
  std::vector<std::string> names;
  for (const SavedKey& k : Catalogue()) names.emplace_back(k.name);
  // Star keys are missing from the catalogue because their names depend on the level; level 3, for
  // instance, gives \"STARS3\". Both ends of the level range are included.
  for (int level = kFirstLevel; level <= kLastLevel; ++level) names.push_back(StarsKey(level));
  return names;
}

}  // namespace ovr::keys
