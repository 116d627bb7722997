#include "app/autoplay/autoplay.h"

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>

#include "app/autoplay/level_player.h"
#include "app/autoplay/screen_view.h"
#include "app/driver/command_error.h"
#include "content/game_scenes.h"
#include "core/saved_keys.h"
#include "platform/random.h"
#include "platform/store.h"
#include "platform/world.h"

namespace ovr::autoplay {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kOpeningLimit = 90;  // game seconds from the splash to the level's first customer
constexpr double kLevelLimit = 900;   // game seconds a level may take before the run gives up
constexpr double kEndQuiet = 4;       // seconds without a card after the last customer: the level is over
constexpr double kIdleLook = 0.1;     // how often a player with nothing to do looks again

// Ingredients that open on a level, so a save that reached level L has the earlier ones.
struct Unlock {
  int level;
  const SavedKey* key;
  const SavedKey* celebrated;
};
const Unlock kUnlocks[] = {{3, &keys::unlockPaproni, &keys::CC},
                           {5, &keys::unlockOliveMash, &keys::TC},
                           {7, &keys::unlockFish, &keys::LC},
                           {8, &keys::unlockPinapple, &keys::PiC},
                           {9, &keys::unlockBeef, &keys::BeC}};
constexpr int kFirstRecipeRange = 3;

// A save whose player answered the terms panel and opened `level` by passing the ones before.
void PrepareSave(Store& store, int level) {
  keys::TermsShown.Set(store, 1);
  keys::userConsent.Set(store, 1);
  keys::isUnlockShown.Set(store, 1);
  keys::unlockedLevels.Set(store, level);
  int range = kFirstRecipeRange;
  for (const Unlock& u : kUnlocks) {
    if (u.level >= level) continue;
    u.key->Set(store, 1);
    u.celebrated->Set(store, 1);
    ++range;
  }
  keys::RecipeRange.Set(store, range);
}

class Session {
 public:
  Session(int level, uint64_t seed) {
    WorldServices services;
    services.store = std::make_unique<MemoryStore>();
    services.random = std::make_unique<Random>(seed);
    PrepareSave(*services.store, level);
    world_ = std::make_unique<World>(std::move(services));
    RegisterGameScenes(*world_);
    view_ = std::make_unique<ScreenView>(*world_);
  }

  ScreenView& view() { return *view_; }
  World& world() { return *world_; }
  double now() const { return now_; }

  void Advance(double seconds) {
    const double end = now_ + seconds;
    while (now_ + 1e-9 < end) {
      world_->Step(kFrame);
      now_ += kFrame;
    }
  }
  // Steps until `done` holds, closing full-screen ad cards as a player would; false at the limit.
  bool AdvanceUntil(const std::function<bool()>& done, double limit) {
    const double end = now_ + limit;
    while (now_ < end) {
      if (done()) return true;
      CloseAd();
      Advance(kFrame);
    }
    return done();
  }
  bool CloseAd() { return view_->Tap("AdCard/Close"); }

 private:
  std::unique_ptr<World> world_;
  std::unique_ptr<ScreenView> view_;
  double now_ = 0;
};

// Taps `path` once it can be pressed and no ad card covers the screen, as a
// player who looks before tapping (a second after it shows).
bool TapWhenShown(Session& s, const std::string& path) {
  ScreenView& v = s.view();
  auto ready = [&] { return v.Pressable(path) && !v.Shown("AdCard"); };
  if (!s.AdvanceUntil(ready, kOpeningLimit)) return false;
  s.Advance(1);
  return s.AdvanceUntil(ready, kOpeningLimit) && v.Tap(path);
}

// From the splash to the level's first moment of play, through the start screen and the level list.
std::string EnterLevel(Session& s, int level) {
  const std::string steps[] = {"Root/MainMenu/Play", "Root/LevelSelection/Levels/Level" + std::to_string(level),
                               "Root/Gameplay/Dialogs/Briefing/Play"};
  for (const std::string& step : steps)
    if (!TapWhenShown(s, step)) return "could not tap " + step;
  return "";
}

void ReadOutcome(ScreenView& v, LevelResult& r) {
  const std::string hud = "Root/Gameplay/Hud/";
  r.earnings = v.Number(hud + "CoinsPlate/EarnedCoins");
  r.objective = v.Number(hud + "CoinsPlate/targetCoins");
  r.tips = v.Number(hud + "TipsPlate/rewardCoins");
  r.passed = r.ended && r.earnings >= r.objective;
  r.stars = 0;
  for (const char* star : {"StarOne", "StarTwo", "StarThree"})
    if (v.Shown(hud + "StarBar/" + star)) ++r.stars;
}

}  // namespace

bool SkillNamed(const std::string& name, Skill& out) {
  if (name == "slow") {
    out = {name, 1.4, false, 0.08};
  } else if (name == "average") {
    out = {name, 0.7, false, 0.03};
  } else if (name == "expert") {
    out = {name, 0.3, true, 0.0};
  } else {
    return false;
  }
  return true;
}

LevelResult PlayLevel(int level, const Skill& skill, uint64_t seed) {
  LevelResult r;
  r.level = level;
  r.seed = seed;
  Session s(level, seed);
  r.error = EnterLevel(s, level);
  if (!r.error.empty()) return r;
  ScreenView& v = s.view();
  const double start = s.now();
  // The player's own random source: its reaction times and slips, apart from the game's.
  Random hand(seed ^ 0x9e3779b97f4a7c15ULL);
  LevelPlayer player(v, skill, seed * 31 + 7);
  const std::string customers = "Root/Gameplay/Hud/CustomersPlate/CustomerNumbers";
  double quietSince = -1;
  while (s.now() - start < kLevelLimit) {
    if (s.CloseAd()) continue;
    if (player.Turn(s.now())) {
      // Reaction time, 70 % to 130 % of the skill's.
      s.Advance(skill.reaction * (0.7 + 0.6 * hand.Value()));
    } else {
      s.Advance(kIdleLook);
    }
    player.Watch(s.now());
    const int total = v.Number(customers, -1);
    const bool allGone = total >= 0 && player.served() + player.lost() >= total;
    if (allGone && !player.anyCardShown()) {
      if (quietSince < 0) quietSince = s.now();
      if (s.now() - quietSince >= kEndQuiet) {
        r.ended = true;
        break;
      }
    } else {
      quietSince = -1;
    }
  }
  r.seconds = s.now() - start;
  r.served = player.served();
  r.lost = player.lost();
  r.taps = player.taps();
  ReadOutcome(v, r);
  if (!r.ended) r.error = "the level did not end within " + std::to_string(static_cast<int>(kLevelLimit)) + " s";
  r.coinsSaved = keys::TotalCoins.Get(s.world().store());
  return r;
}

std::string ResultJson(const LevelResult& r) {
  driver::Json j{{"level", r.level},       {"seed", r.seed},
                 {"passed", r.passed},     {"stars", r.stars},
                 {"earnings", r.earnings}, {"objective", r.objective},
                 {"tips", r.tips},         {"served", r.served},
                 {"lost", r.lost},         {"coinsSaved", r.coinsSaved},
                 {"taps", r.taps},         {"seconds", std::round(r.seconds * 10) / 10}};
  if (!r.error.empty()) j["error"] = r.error;
  return j.dump();
}

int RunAutoplay(const std::vector<int>& levels, const Skill& skill, int runs, uint64_t seed, std::ostream& out) {
  int played = 0;
  int passed = 0;
  int stars = 0;
  int failedToPlay = 0;
  for (int run = 0; run < runs; ++run) {
    for (int level : levels) {
      const uint64_t levelSeed = seed + static_cast<uint64_t>(run);
      const LevelResult r = PlayLevel(level, skill, levelSeed);
      out << ResultJson(r) << "\n" << std::flush;
      ++played;
      if (r.passed) ++passed;
      stars += r.stars;
      if (!r.error.empty()) ++failedToPlay;
    }
  }
  driver::Json summary{{"summary", true},
                       {"skill", skill.name},
                       {"levels", played},
                       {"passed", passed},
                       {"passRate", played ? static_cast<double>(passed) / played : 0.0},
                       {"meanStars", played ? static_cast<double>(stars) / played : 0.0},
                       {"unfinished", failedToPlay}};
  out << summary.dump() << "\n";
  return failedToPlay > 0 ? 1 : 0;
}

}  // namespace ovr::autoplay
