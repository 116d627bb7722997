#pragma once
// One level from its briefing to its end, as the player sees it.
#include <cstdint>
#include <string>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/session.h"

namespace ovr::autoplay {

// Game seconds a level may take before the player gives up on it.
inline constexpr double kLevelLimit = 900;

// Waits for the briefing, reads the objective it shows and taps Play; with
// `shop`, spends the saved coins in the market first (market_policy.h);
// then plays until the pass or fail dialog stands (end_dialogs.h). Fills in
// `r`; sets r.error when the briefing never came or the level did not end.
void PlayFromBriefing(Session& session, const Skill& skill, uint64_t seed, bool shop, LevelResult& r);

// The level list's button of `level`.
std::string LevelTile(int level);

// The run was asked to stop (RunOptions::stopRequested).
bool StopRequested(const RunOptions& o);

}  // namespace ovr::autoplay
