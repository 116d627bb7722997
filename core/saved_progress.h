#pragma once
// Rules over the saved store that more than one screen relies on: the values
// written on the very first start, the best-stars record of a level and the
// coin total.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/saved_keys.h"
#include "platform/store.h"

namespace ovr {

// Written on a fresh install, in this order: the rate prompt flag 0, the recipe range 3 and
// the five ingredient unlocks 0.
const std::vector<std::pair<SavedKey, int32_t>>& FirstRunDefaults();

// Writes each first-run value whose key is missing (existing values are never
// overwritten), then flushes the store.
void WriteFirstRunDefaults(Store& store);

// The k-th star of a passed level has been shown (k = 1, 2, 3, in order): the
// level's best becomes k when it was at most k - 1. A best is never lowered.
// Levels outside 1..10 and stars outside 1..3 write nothing; returns whether
// the best was raised.
bool RecordStarShown(Store& store, int level, int k);

// All stars of a passed level in turn (star one first).
void RecordBestStars(Store& store, int level, int stars);

// Adds `coins` to the saved "TotalCoins", stopping at the ends of the 32-bit
// range: a total read from a damaged or edited store never wraps around.
// Returns the new total.
int32_t CreditCoins(Store& store, int64_t coins);

}  // namespace ovr
