#pragma once
// The autoplay player: plays levels through the same taps a person makes
// (the input's Click on an element, as the driver's `tap`) and sees only
// what the element tree shows (shown flags, fills, sprites and labels),
// never the game's components or operations.
//
// RunAutoplay plays each level of the list, `runs` times, each in a fresh
// world whose saved store is a player's who has answered the terms panel
// and opened the level; the level is entered from the start screen through
// the level list. It prints one JSON line a level and a summary line.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace ovr::autoplay {

struct Skill {
  std::string name;
  double reaction = 0.5;    // seconds between two taps
  bool byPatience = false;  // plan for the customer with the least patience, else the oldest one
  double mistake = 0.0;     // chance that an ingredient tap hits a wrong ingredient
};

// slow, average or expert; false for another name.
bool SkillNamed(const std::string& name, Skill& out);

struct LevelResult {
  int level = 0;
  uint64_t seed = 0;
  bool passed = false;
  bool ended = false;  // the level reached its end (every customer served or gone)
  int stars = 0;
  int earnings = 0;
  int objective = 0;
  int tips = 0;
  int served = 0;
  int lost = 0;
  int coinsSaved = 0;
  int taps = 0;
  double seconds = 0;  // game seconds in the level
  std::string error;   // set when the player could not reach or read the level
};

// Plays one level from a fresh save (see above).
LevelResult PlayLevel(int level, const Skill& skill, uint64_t seed);

// Returns 0, or 1 when a level could not be played at all (the game failed).
int RunAutoplay(const std::vector<int>& levels, const Skill& skill, int runs, uint64_t seed, std::ostream& out);

std::string ResultJson(const LevelResult& r);

}  // namespace ovr::autoplay
