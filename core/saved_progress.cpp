/*
 * Applies the shared write rules on top of the key constants: seed only what is missing, raise a
 * star record but never lower it, and add coins in 64 bits before clamping to the saved 32-bit
 * range.
 */
#include "core/saved_progress.h"

#include <algorithm>
#include <limits>

namespace ovr {

namespace {
// Pizza positions start at 3; a range of 3 draws only the first pizza.
constexpr int32_t kFirstRecipeRange = 3;
constexpr int kMaxStars = 3;
}  // namespace

const std::vector<std::pair<SavedKey, int32_t>>& FirstRunDefaults() {
  static const std::vector<std::pair<SavedKey, int32_t>> values{
      {keys::RateUs, 0},        {keys::RecipeRange, kFirstRecipeRange},
      {keys::unlockPaproni, 0}, {keys::unlockOliveMash, 0},
      {keys::unlockFish, 0},    {keys::unlockPinapple, 0},
      {keys::unlockBeef, 0},
  };
  return values;
}

void WriteFirstRunDefaults(Store& store) {
  for (const auto& [key, value] : FirstRunDefaults())
    if (!key.Exists(store)) key.Set(store, value);
  std::ignore = store.Flush();
}

bool RecordStarShown(Store& store, int level, int k) {
  if (level < keys::kFirstLevel || level > keys::kLastLevel || k < 1 || k > kMaxStars) return false;
  const std::string key = keys::StarsKey(level);
  // With a best of 1, k = 1 is refused because 1 > 0, while k = 2 passes because 1 > 1 is false,
  // and 2 is stored.
  if (store.GetInt(key, keys::kStarsDefault) > k - 1) return false;
  store.SetInt(key, k);
  return true;
}

void RecordBestStars(Store& store, int level, int stars) {
  for (int k = 1; k <= stars && k <= kMaxStars; ++k) RecordStarShown(store, level, k);
}

int32_t CreditCoins(Store& store, int64_t coins) {
  constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();
  // Clamping coins first keeps the 64-bit addition itself from overflowing. A total of 2147483647
  // plus 5 is then cut back to 2147483647 below.
  const int64_t sum = int64_t{keys::TotalCoins.Get(store)} + std::clamp(coins, kLowest, kHighest);
  const auto total = static_cast<int32_t>(std::clamp(sum, kLowest, kHighest));
  keys::TotalCoins.Set(store, total);
  return total;
}

}  // namespace ovr
