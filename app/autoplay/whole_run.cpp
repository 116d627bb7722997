#include "app/autoplay/whole_run.h"

#include <ostream>
#include <string>
#include <vector>

#include "app/autoplay/level_run.h"
#include "app/autoplay/session.h"
#include "app/driver/command_error.h"
#include "core/saved_keys.h"
#include "platform/scene.h"
#include "platform/world.h"

namespace ovr::autoplay {

namespace {

const std::string kTermsYes = "Splash/TermsPanel/Dialog/Yes";
const std::string kPlay = "Root/MainMenu/Play";
const std::string kDialogs = "Root/Gameplay/Dialogs/";
const std::string kNext = kDialogs + "LevelPass/Next";
const std::string kReplay = kDialogs + "LevelFail/Replay";
const std::string kHome = kDialogs + "LevelFail/Home";
constexpr double kScreenLimit = 90;  // game seconds a screen may take to come

struct Tally {
  int played = 0;
  int passed = 0;
  int stars = 0;
  int completedRuns = 0;
  std::vector<int> stoppedAt;  // for each run that stopped: the level it could not pass
  int upgrades = 0;
  int unfinished = 0;
  bool interrupted = false;
};

// The game seed of a level's player (its reaction times and slips): one per
// run, level and try.
uint64_t HandSeed(uint64_t runSeed, int run, int level, int attempt) {
  return runSeed * 1000003ULL + static_cast<uint64_t>(run) * 7919ULL + static_cast<uint64_t>(level) * 101ULL +
         static_cast<uint64_t>(attempt);
}

// From the splash to the level list: yes on the terms panel, Play on the start screen.
std::string Opening(Session& s) {
  for (const std::string& step : {kTermsYes, kPlay})
    if (!s.TapWhenShown(step, kScreenLimit)) return "could not tap " + step;
  return "";
}

// One run from the level list: each level until it is passed, at most
// kAttempts tries; the run stops at a level it cannot pass. False when the
// game failed.
bool PlayRun(Session& s, const RunOptions& o, int run, uint64_t runSeed, Tally& t, std::ostream& out) {
  for (int level : o.levels) {
    bool passed = false;
    for (int attempt = 1; attempt <= kAttempts && !passed; ++attempt) {
      if (StopRequested(o)) {
        t.interrupted = true;
        return false;
      }
      LevelResult r;
      r.level = level;
      r.seed = runSeed;
      r.run = run;
      r.attempt = attempt;
      if (!s.TapWhenShown(LevelTile(level), kScreenLimit)) {
        r.error = "could not tap " + LevelTile(level);
      } else {
        // The tutorial level is played as its guide says, without shopping.
        PlayFromBriefing(s, o.skill, HandSeed(runSeed, run, level, attempt), level > keys::kFirstLevel, r);
      }
      passed = r.passed;
      if (r.error.empty()) {
        // Next after a pass, Replay after a fail, home after the last try.
        const std::string& leave = passed ? kNext : attempt < kAttempts ? kReplay : kHome;
        if (!s.TapWhenShown(leave, kScreenLimit)) r.error = "could not tap " + leave;
      }
      r.coinsSaved = keys::TotalCoins.Get(s.world().store());
      out << ResultJson(r, true) << "\n" << std::flush;
      ++t.played;
      if (passed) ++t.passed;
      t.stars += r.stars;
      t.upgrades += static_cast<int>(r.bought.size());
      if (!r.error.empty()) {
        ++t.unfinished;
        return false;
      }
    }
    if (!passed) {
      t.stoppedAt.push_back(level);
      return true;
    }
  }
  ++t.completedRuns;
  return true;
}

std::size_t CountElements(const Element& e) {
  std::size_t n = 1;
  for (std::size_t i = 0; i < e.childCount(); ++i) n += CountElements(*e.GetChild(i));
  return n;
}

// For the soak only (never for play): what the world holds between runs, so
// that leaked elements or delayed calls show as counts that grow.
void WorldLine(World& world, int run, std::ostream& out) {
  std::size_t elements = 0;
  for (Scene* scene : world.loadedScenes()) elements += CountElements(scene->root());
  out << driver::Json{{"run", run}, {"elements", elements}, {"pendingCalls", world.scheduler().LiveCount()}}.dump()
      << "\n";
}

void FailedOpening(int run, uint64_t seed, const std::string& error, Tally& t, std::ostream& out) {
  out << driver::Json{{"run", run}, {"seed", seed}, {"error", error}}.dump() << "\n";
  ++t.unfinished;
}

}  // namespace

bool WholeRunLevels(const std::vector<int>& levels) {
  for (std::size_t i = 0; i < levels.size(); ++i)
    if (levels[i] != keys::kFirstLevel + static_cast<int>(i)) return false;
  return !levels.empty();
}

int RunWholeRuns(const RunOptions& o, std::ostream& out) {
  Tally t;
  if (o.oneWorld) {
    // One world and one save: the first run from the fresh install, the
    // later ones replay the levels on the grown save.
    Session s(o.seed, nullptr);
    const std::string error = Opening(s);
    if (!error.empty()) {
      FailedOpening(1, o.seed, error, t, out);
    } else {
      for (int run = 1; run <= o.runs; ++run) {
        if (!PlayRun(s, o, run, o.seed, t, out)) break;
        WorldLine(s.world(), run, out);
      }
    }
  } else {
    for (int run = 1; run <= o.runs && !t.interrupted; ++run) {
      const uint64_t seed = o.seed + static_cast<uint64_t>(run - 1);
      Session s(seed, nullptr);
      const std::string error = Opening(s);
      if (!error.empty()) {
        FailedOpening(run, seed, error, t, out);
        continue;
      }
      PlayRun(s, o, run, seed, t, out);
    }
  }
  driver::Json summary{{"summary", true},
                       {"wholeRun", true},
                       {"skill", o.skill.name},
                       {"runs", o.runs},
                       {"completedRuns", t.completedRuns},
                       {"stoppedAt", t.stoppedAt},
                       {"levels", t.played},
                       {"passed", t.passed},
                       {"passRate", t.played ? static_cast<double>(t.passed) / t.played : 0.0},
                       {"meanStars", t.played ? static_cast<double>(t.stars) / t.played : 0.0},
                       {"upgrades", t.upgrades},
                       {"unfinished", t.unfinished}};
  if (t.interrupted) summary["interrupted"] = true;
  out << summary.dump() << "\n";
  return t.unfinished > 0 ? 1 : 0;
}

}  // namespace ovr::autoplay
