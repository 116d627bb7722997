#pragma once
// The autoplay player: plays levels through the same taps a person makes
// (the input's Click on an element, as the driver's `tap`) and sees only
// what the element tree shows (shown flags, fills, sprites and labels),
// never the game's components or operations.
//
// Two ways to play (RunAutoplay):
// - level by level (the default): each level of the list, `runs` times,
//   each in a fresh world whose saved store is a player's who has answered
//   the terms panel and opened the level; the level is entered from the
//   start screen through the level list;
// - whole runs (`wholeRun`): one player from a fresh install, through the
//   terms panel, the start screen and the level list, level after level
//   with Next after a pass and Replay after a fail (at most kAttempts tries
//   a level, then the run stops there), shopping in the market at the start
//   of each level. Each run is a fresh install in a world of its own, or,
//   with `oneWorld`, every run after the first plays the levels again in
//   the same world on the same save (as one long session).
// Either way the result of a level is read from the level-end dialogs, and
// one JSON line a level and a summary line are printed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace ovr {
class Store;
}

namespace ovr::autoplay {

struct Skill {
  std::string name;
  double reaction = 0.5;    // seconds between two taps
  bool byPatience = false;  // plan for the customer with the least patience, else the oldest one
  double mistake = 0.0;     // chance that an ingredient tap hits a wrong ingredient
  bool watchOffer = false;  // watches the video of the extra-customer offer, else declines it
};

// slow, average or expert; false for another name.
bool SkillNamed(const std::string& name, Skill& out);

// Tries a whole run gives a level before it stops there.
inline constexpr int kAttempts = 3;

struct LevelResult {
  int level = 0;
  uint64_t seed = 0;
  int run = 1;      // whole runs: which run
  int attempt = 1;  // whole runs: which try at this level
  bool passed = false;
  bool ended = false;  // the pass or fail dialog came
  int stars = 0;
  int earnings = 0;
  int objective = 0;
  int tips = 0;
  int served = 0;
  int lost = 0;
  int coinsSaved = 0;  // saved coins after the level (read from the store, for the report only)
  int taps = 0;
  double seconds = 0;               // game seconds in the level
  std::string offer;                // the extra-customer offer: "", "watched" or "declined"
  std::vector<std::string> bought;  // upgrades bought in the market at the level's start
  std::string error;                // set when the player could not reach or read the level
};

// Fills `store` as the save of a player who answered the terms panel and
// opened `level` by passing the ones before (the ingredients unlocked).
void PrepareSave(Store& store, int level);

// Plays one level from such a save (see above); with `record`, the session
// is recorded into that file.
LevelResult PlayLevel(int level, const Skill& skill, uint64_t seed, const std::filesystem::path& record = {});

struct RunOptions {
  std::vector<int> levels;
  Skill skill;
  int runs = 1;
  uint64_t seed = 1;
  bool wholeRun = false;
  bool oneWorld = false;
  // Records the session into this file: one level, one run, not a whole run.
  std::filesystem::path record;
  // Asked before each level: true stops the run there (a stop signal); the
  // summary then says "interrupted".
  std::function<bool()> stopRequested;
};

// Returns 0, or 1 when a level could not be played at all (the game failed).
int RunAutoplay(const RunOptions& options, std::ostream& out);

std::string ResultJson(const LevelResult& r, bool wholeRun = false);

}  // namespace ovr::autoplay
