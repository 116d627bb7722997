/*
 * Turns the command line into Options or into one error text, and holds the help text. ParseArgs
 * goes from left to right, finds each name in the flag table, takes a value when the table asks
 * for one and checks it with the small parsers above it. The first bad argument ends the parsing,
 * even after --help, and a repeated option overwrites its earlier value. Options that exclude each
 * other are checked after the loop, so their order on the command line doesn't matter.
 */
#include "app/cli.h"

#include <charconv>
#include <string_view>
#include <system_error>

namespace ovr {

namespace {

// Both limits are allowed values. The error for --windowed is built from them, but Usage spells
// the numbers out and has to be changed along with them.
constexpr int kMinWindowSide = 200;
constexpr int kMaxWindowSide = 16384;

// A new option needs a value here, a row in kFlags to be found by name, and a case in the switch
// of ParseArgs to take effect.
enum class Flag {
  Help,
  Version,
  Headless,
  Fullscreen,
  Windowed,
  Script,
  Seed,
  DataDir,
  Autoplay,
  Skill,
  Runs,
  WholeRun,
  OneWorld,
  Record,
  NoRecord,
  Replay
};

// The name includes its two dashes, because it is compared with the argument's text up to any
// equals sign. takesValue decides whether ParseArgs may use up the next argument.
struct FlagInfo {
  std::string_view name;
  Flag flag;
  bool takesValue;
};

constexpr FlagInfo kFlags[] = {
    {"--help", Flag::Help, false},          {"--version", Flag::Version, false},
    {"--headless", Flag::Headless, false},  {"--fullscreen", Flag::Fullscreen, false},
    {"--windowed", Flag::Windowed, true},   {"--script", Flag::Script, true},
    {"--seed", Flag::Seed, true},           {"--data-dir", Flag::DataDir, true},
    {"--autoplay", Flag::Autoplay, true},   {"--skill", Flag::Skill, true},
    {"--runs", Flag::Runs, true},           {"--whole-run", Flag::WholeRun, false},
    {"--one-world", Flag::OneWorld, false}, {"--record", Flag::Record, true},
    {"--no-record", Flag::NoRecord, false}, {"--replay", Flag::Replay, true},
};

constexpr int kFirstLevel = 1;
// The error text for --autoplay writes the range 1..10 out, so it has to change together with
// these two limits.
constexpr int kLastLevel = 10;
constexpr int kMaxRuns = 100000;

// Names must match in full; a shortened one gives nullptr. The result points into the constant
// table, so it stays good for the whole run.
const FlagInfo* FindFlag(std::string_view name) {
  for (const auto& info : kFlags) {
    if (info.name == name) return &info;
  }
  return nullptr;
}

// An unsigned decimal made of digits only that fits in T.
template <class T>
bool ParseDecimal(std::string_view text, T& out) {
  // For a signed T, from_chars would take a leading minus, so the first character is checked here:
  // "-5" is refused.
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Text left over, as in "12x", or a number too large for T is a failure. With "12x" the 12 is
  // already in out by then, so callers must not use out after false.
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseWindowSize(std::string_view text, std::pair<int, int>& out) {
  // The split is at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because
  // "720x2" isn't all digits.
  const auto x = text.find_first_of("xX");
  if (x == std::string_view::npos) return false;
  int w = 0;
  int h = 0;
  if (!ParseDecimal(text.substr(0, x), w) || !ParseDecimal(text.substr(x + 1), h)) return false;
  if (w < kMinWindowSide || w > kMaxWindowSide || h < kMinWindowSide || h > kMaxWindowSide) return false;
  // The caller's pair is written only once both sides have passed.
  out = {w, h};
  return true;
}

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

// "3", "1-10" or "2,4,6-8": the levels in the order written.
bool ParseLevels(std::string_view text, std::vector<int>& out) {
  // Worked through, "2,4,6-8" gives 2, 4, 6, 7, 8. Repeats are kept, so "3,3" gives level 3 twice,
  // and parts may go downwards, as in "5,2".
  out.clear();
  while (!text.empty()) {
    const auto comma = text.find(',');
    const std::string_view part = text.substr(0, comma);
    const auto dash = part.find('-');
    int from = 0;
    int to = 0;
    if (dash == std::string_view::npos) {
      if (!ParseDecimal(part, from)) return false;
      to = from;
    } else if (!ParseDecimal(part.substr(0, dash), from) || !ParseDecimal(part.substr(dash + 1), to)) {
      return false;
    }
    // With from no greater than to, one check at each end bounds the whole range, which also keeps
    // the loop below short. A backward range such as "8-6" is refused.
    if (from < kFirstLevel || to > kLastLevel || from > to) return false;
    for (int l = from; l <= to; ++l) out.push_back(l);
    if (comma == std::string_view::npos) break;
    text = text.substr(comma + 1);
    // A comma at the end, as in "1,", is an error. An empty part in the middle, as in "1,,2",
    // fails in ParseDecimal.
    if (text.empty()) return false;
  }
  return !out.empty();
}

}  // namespace

Result<Options> ParseArgs(int argc, const char* const* argv) {
  Options o;
  auto fail = [](std::string error) { return Failure(std::move(error)); };

  for (int i = 1; i < argc; ++i) {
    if (argv[i] == nullptr) break;
    const std::string_view arg = argv[i];
    if (arg == "-h") {
      o.help = true;
      continue;
    }
    // Refuses plain words, single-dash options other than -h, and a bare "--".
    if (arg.size() <= 2 || arg.substr(0, 2) != "--") return fail("unexpected argument " + Quote(arg));

    // Without an equals sign, eq is npos and the name is the whole argument.
    const auto eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    const FlagInfo* info = FindFlag(name);
    if (info == nullptr) return fail("unknown option " + Quote(name));

    std::string_view value;
    // The next argument counts as a value unless it begins with two dashes. So "--script -" works,
    // "--script --seed" reports a missing value, and a value that does begin with two dashes has
    // to be written with the equals sign.
    if (info->takesValue) {
      if (eq != std::string_view::npos) {
        value = arg.substr(eq + 1);
      } else if (i + 1 < argc && argv[i + 1] != nullptr && std::string_view(argv[i + 1]).substr(0, 2) != "--") {
        // The index moves past the value, or the loop would read it again as an option.
        value = argv[++i];
      } else {
        return fail("missing value for " + std::string(name));
      }
      // Covers both ways of writing it: "--seed=" and an empty argument after "--seed".
      if (value.empty()) return fail("empty value for " + std::string(name));
    } else if (eq != std::string_view::npos) {
      return fail(std::string(name) + " takes no value");
    }

    switch (info->flag) {
      case Flag::Help:
        o.help = true;
        break;
      case Flag::Version:
        o.version = true;
        break;
      case Flag::Headless:
        o.headless = true;
        break;
      case Flag::Fullscreen:
        o.fullscreen = true;
        break;
      case Flag::Windowed: {
        std::pair<int, int> size;
        if (!ParseWindowSize(value, size)) {
          return fail("bad value " + Quote(value) + " for --windowed: expected WxH with both sides " +
                      std::to_string(kMinWindowSide) + ".." + std::to_string(kMaxWindowSide) + ", e.g. 1280x720");
        }
        o.windowed = size;
        break;
      }
      case Flag::Script:
        o.script = std::string(value);
        break;
      case Flag::Seed:
        if (!ParseDecimal(value, o.seed)) {
          return fail("bad value " + Quote(value) + " for --seed: expected an unsigned decimal number up to " +
                      std::to_string(UINT64_MAX));
        }
        // Tells a seed given on the command line from the default, which the number alone can't
        // do; skillGiven and runsGiven do the same for theirs.
        o.seedGiven = true;
        break;
      case Flag::DataDir:
        o.dataDir = std::filesystem::path(std::string(value));
        break;
      case Flag::Autoplay: {
        std::vector<int> levels;
        if (!ParseLevels(value, levels)) {
          return fail("bad value " + Quote(value) + " for --autoplay: expected levels 1..10 such as 3, 1-10 or 2,5-7");
        }
        o.autoplayLevels = std::move(levels);
        break;
      }
      case Flag::Skill:
        if (value != "slow" && value != "average" && value != "expert") {
          return fail("bad value " + Quote(value) + " for --skill: expected slow, average or expert");
        }
        o.skill = std::string(value);
        o.skillGiven = true;
        break;
      case Flag::Runs:
        // The number is parsed straight into the options; that does no harm on a bad value, since
        // the failure is returned in place of them.
        if (!ParseDecimal(value, o.runs) || o.runs < 1 || o.runs > kMaxRuns) {
          return fail("bad value " + Quote(value) + " for --runs: expected 1.." + std::to_string(kMaxRuns));
        }
        o.runsGiven = true;
        break;
      case Flag::WholeRun:
        o.wholeRun = true;
        break;
      case Flag::OneWorld:
        o.oneWorld = true;
        break;
      case Flag::Record:
        o.record = std::filesystem::path(std::string(value));
        break;
      case Flag::NoRecord:
        o.noRecord = true;
        break;
      case Flag::Replay:
        o.replay = std::filesystem::path(std::string(value));
        break;
    }
  }
  if (o.fullscreen && o.windowed) return fail("--fullscreen and --windowed cannot be used together");
  if (o.record && o.noRecord) return fail("--record and --no-record cannot be used together");
  // Only these three are refused beside --replay; --headless may go with it, as the help text
  // says.
  if (o.replay && (o.record || o.script || o.autoplayLevels))
    return fail("--replay plays a recording on its own: drop --record, --script and --autoplay");
  return o;
}

// The text is written by hand and not built from kFlags, so a new or changed option has to be
// entered here too.
std::string Usage() {
  return "Usage: ovenrush [options]\n"
         "\n"
         "Options:\n"
         "  -h, --help           show this help and exit\n"
         "      --version        show the version and exit\n"
         "      --headless       run without a window or audio device\n"
         "      --script FILE|-  run the automation driver on FILE, or on standard input for -\n"
         "      --seed N         seed the game's random numbers (unsigned decimal)\n"
         "      --data-dir DIR   keep saved progress and settings in DIR\n"
         "      --autoplay LEVELS  let the autoplay player play LEVELS (e.g. 1-10; with --headless),\n"
         "                       one JSON line a level and a summary\n"
         "      --skill S        the autoplay player's skill: slow, average (default) or expert\n"
         "      --runs N         play the levels N times, each with its own seed (default 1)\n"
         "      --whole-run      with --autoplay 1-N: play levels 1 to N as one player from a fresh\n"
         "                       install (Next after a pass, Replay after a fail, at most 3 tries a\n"
         "                       level, upgrades bought in the market); each run a fresh install\n"
         "      --one-world      with --whole-run: every run in one world on one save (later runs\n"
         "                       play the levels again)\n"
         "      --fullscreen     open the window in full screen\n"
         "      --windowed WxH   open a window of W by H pixels, each 200..16384 (e.g. 1280x720)\n"
         "      --record FILE    record this run into FILE (a window session, a --script run or\n"
         "                       one --autoplay level); window sessions are otherwise recorded in\n"
         "                       the data folder's replays/ unless the record setting is off\n"
         "      --no-record      do not record this window session\n"
         "      --replay FILE    play the recording FILE back in a window (Space pauses, the right\n"
         "                       arrow steps a frame, + and - change the speed), or with --headless\n"
         "                       as fast as it can; prints one JSON line with the frames and digest\n"
         "\n"
         "Options with a value accept both --name VALUE and --name=VALUE.\n";
}

}  // namespace ovr
