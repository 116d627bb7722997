#pragma once

// The command line of the game.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/outcome.h"

namespace ovr {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool fullscreen = false;
  std::optional<std::pair<int, int>> windowed;  // width, height
  std::optional<std::string> script;            // "-" means standard input
  uint64_t seed = 0;
  bool seedGiven = false;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::vector<int>> autoplayLevels;  // --autoplay: the levels to play, in order
  std::string skill = "average";                   // --skill slow|average|expert
  int runs = 1;                                    // --runs N
  bool wholeRun = false;                           // --whole-run
  bool oneWorld = false;                           // --one-world
  std::optional<std::filesystem::path> record;     // --record FILE: record this run into FILE
  bool noRecord = false;                           // --no-record: the window session is not recorded
  std::optional<std::filesystem::path> replay;     // --replay FILE: play a recording back
  bool skillGiven = false;
  bool runsGiven = false;
};

// Parses argv[1..argc) into the options, or says what is wrong with them.
// Options with a value accept "--name VALUE" and "--name=VALUE"; a following
// argument that starts with "--" is not taken as a value. A repeated option
// keeps its last value.
Result<Options> ParseArgs(int argc, const char* const* argv);

std::string Usage();

}  // namespace ovr
