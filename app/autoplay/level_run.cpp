#include "app/autoplay/level_run.h"

#include <string>

#include "app/autoplay/end_dialogs.h"
#include "app/autoplay/level_player.h"
#include "app/autoplay/market_policy.h"
#include "platform/random.h"

namespace ovr::autoplay {

namespace {
const std::string kBriefing = "Root/Gameplay/Dialogs/Briefing/";
const std::string kTips = "Root/Gameplay/Hud/TipsPlate/rewardCoins";
constexpr double kBriefingLimit = 90;  // game seconds from the level list's tap to the briefing
constexpr double kIdleLook = 0.1;      // how often a player with nothing to do looks again
}  // namespace

void PlayFromBriefing(Session& s, const Skill& skill, uint64_t seed, bool shop, LevelResult& r) {
  ScreenView& v = s.view();
  if (!s.AdvanceUntil([&] { return v.Pressable(kBriefing + "Play"); }, kBriefingLimit)) {
    r.error = "the briefing of level " + std::to_string(r.level) + " did not come";
    return;
  }
  r.objective = v.Number(kBriefing + "TargetCoins");
  if (!s.TapWhenShown(kBriefing + "Play", kBriefingLimit)) {
    r.error = "could not tap the briefing's Play";
    return;
  }
  const double start = s.now();
  if (shop) {
    int coinsSeen = 0;
    for (const Purchase& p : Shop(s, skill.reaction, coinsSeen)) r.bought.push_back(p.item);
  }
  // The player's own random source: its reaction times and slips, apart from the game's.
  Random hand(seed ^ 0x9e3779b97f4a7c15ULL);
  LevelPlayer player(v, skill, seed * 31 + 7);
  EndDialogs end(s, skill);
  // Between taps the player keeps an eye on the customers.
  auto wait = [&](double seconds) {
    for (double left = seconds; left > 1e-9; left -= kIdleLook) {
      s.Advance(left < kIdleLook ? left : kIdleLook);
      player.Watch(s.now());
    }
  };
  while (s.now() - start < kLevelLimit) {
    if (s.CloseAd()) continue;
    if (end.Look(r) != Ending::None) {
      r.ended = true;
      break;
    }
    if (!end.AnyShown() && player.Turn(s.now())) {
      // Reaction time, 70 % to 130 % of the skill's.
      wait(skill.reaction * (0.7 + 0.6 * hand.Value()));
    } else {
      wait(kIdleLook);
    }
  }
  r.seconds = s.now() - start;
  r.served = player.served();
  r.lost = player.lost();
  r.taps = player.taps();
  r.tips = v.Number(kTips);
  if (!r.ended) r.error = "the level did not end within " + std::to_string(static_cast<int>(kLevelLimit)) + " s";
}

}  // namespace ovr::autoplay
