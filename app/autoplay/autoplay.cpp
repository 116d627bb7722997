/*
 * Plays levels from prepared saves and reports them as JSON lines. RunAutoplay hands whole runs to
 * RunWholeRuns; otherwise it loops over runs and levels calling PlayLevel, which opens a Session
 * on a store filled by PrepareSave, taps from the start screen into the level and lets
 * PlayFromBriefing fill in the result. A failure travels in the result's error string, which
 * reaches that level's line, the summary's count and the exit code.
 */
#include "app/autoplay/autoplay.h"

#include <cmath>
#include <ostream>

#include "app/autoplay/level_run.h"
#include "app/autoplay/session.h"
#include "app/autoplay/whole_run.h"
#include "app/driver/command_error.h"
#include "core/saved_keys.h"
#include "platform/store.h"
#include "platform/world.h"

namespace ovr::autoplay {

namespace {

constexpr double kOpeningLimit = 90;  // game seconds for each step from the splash to the level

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

}  // namespace

void PrepareSave(Store& store, int level) {
  keys::TermsShown.Set(store, 1);
  keys::userConsent.Set(store, 1);
  keys::isUnlockShown.Set(store, 1);
  keys::unlockedLevels.Set(store, level);
  int range = kFirstRecipeRange;
  for (const Unlock& u : kUnlocks) {
    // An ingredient that opens on the requested level itself stays locked. For level 5 only the
    // level 3 row counts, so the range is 4; for level 6 the level 5 row joins it and the range is
    // 5.
    if (u.level >= level) continue;
    u.key->Set(store, 1);
    u.celebrated->Set(store, 1);
    ++range;
  }
  keys::RecipeRange.Set(store, range);
}

bool SkillNamed(const std::string& name, Skill& out) {
  if (name == "slow") {
    out = {name, 1.4, false, 0.08, false};
  } else if (name == "average") {
    out = {name, 0.7, false, 0.03, true};
  } else if (name == "expert") {
    out = {name, 0.3, true, 0.0, false};
  } else {
    // An unknown name leaves `out` as it was.
    return false;
  }
  return true;
}

LevelResult PlayLevel(int level, const Skill& skill, uint64_t seed, const std::filesystem::path& record) {
  LevelResult r;
  r.level = level;
  r.seed = seed;
  Session s(
      seed, [level](Store& store) { PrepareSave(store, level); }, record);
  if (!s.recordError().empty()) {
    r.error = "cannot record: " + s.recordError();
    return r;
  }
  // Play has to come first, as it leads to the level list; each tap has its own time limit.
  for (const std::string& step : {std::string("Root/MainMenu/Play"), LevelTile(level)}) {
    if (!s.TapWhenShown(step, kOpeningLimit)) {
      r.error = "could not tap " + step;
      return r;
    }
  }
  PlayFromBriefing(s, skill, seed, false, r);
  r.coinsSaved = keys::TotalCoins.Get(s.world().store());
  return r;
}

bool StopRequested(const RunOptions& o) { return o.stopRequested && o.stopRequested(); }

std::string LevelTile(int level) { return "Root/LevelSelection/Levels/Level" + std::to_string(level); }

std::string ResultJson(const LevelResult& r, bool wholeRun) {
  // Seconds are rounded to tenths: 83.27 becomes 832.7, then 833, then 83.3.
  driver::Json j{{"level", r.level},       {"seed", r.seed},
                 {"passed", r.passed},     {"stars", r.stars},
                 {"earnings", r.earnings}, {"objective", r.objective},
                 {"tips", r.tips},         {"served", r.served},
                 {"lost", r.lost},         {"coinsSaved", r.coinsSaved},
                 {"taps", r.taps},         {"seconds", std::round(r.seconds * 10) / 10}};
  if (!r.offer.empty()) j["offer"] = r.offer;
  if (wholeRun) {
    j["run"] = r.run;
    j["attempt"] = r.attempt;
    j["bought"] = r.bought;
  }
  if (!r.error.empty()) j["error"] = r.error;
  return j.dump();
}

int RunAutoplay(const RunOptions& o, std::ostream& out) {
  if (o.wholeRun) return RunWholeRuns(o, out);
  int played = 0;
  int passed = 0;
  int stars = 0;
  int failedToPlay = 0;
  bool interrupted = false;
  for (int run = 0; run < o.runs && !interrupted; ++run) {
    for (int level : o.levels) {
      if (StopRequested(o)) {
        // The break leaves only the inner loop; this flag ends the outer one and marks the
        // summary.
        interrupted = true;
        break;
      }
      // The seed changes with the run, not the level: from seed 1, every level of the first run
      // gets 1 and of the second gets 2.
      const uint64_t levelSeed = o.seed + static_cast<uint64_t>(run);
      const LevelResult r = PlayLevel(level, o.skill, levelSeed, o.record);
      // Flushed so that a finished level's line is out before the next level starts.
      out << ResultJson(r) << "\n" << std::flush;
      ++played;
      if (r.passed) ++passed;
      stars += r.stars;
      if (!r.error.empty()) ++failedToPlay;
    }
  }
  // Levels with an error count as played, so they lower both averages; with none played the
  // averages are 0.
  driver::Json summary{{"summary", true},
                       {"skill", o.skill.name},
                       {"levels", played},
                       {"passed", passed},
                       {"passRate", played ? static_cast<double>(passed) / played : 0.0},
                       {"meanStars", played ? static_cast<double>(stars) / played : 0.0},
                       {"unfinished", failedToPlay}};
  if (interrupted) summary["interrupted"] = true;
  out << summary.dump() << "\n";
  // A level that was played and lost does not change the exit code, nor does an interruption.
  return failedToPlay > 0 ? 1 : 0;
}

}  // namespace ovr::autoplay
