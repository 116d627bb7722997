#pragma once
// The automation driver: runs a script of commands against a world, one
// command a line, and answers each with one JSON object on its own line.
// Blank lines and lines whose first non-blank character is '#' are skipped.
//
// Run() returns kExitOk when the script ran to its end (or `quit`),
// kExitFailed at the first failed `expect`/`until` or command the game
// refused (a tap on a button that can't be clicked, a drag with no drag
// handler, a screenshot that could not be taken), and kExitMalformed at the
// first command that is wrong in itself (unknown command, bad value, a path
// that matches no element or several). The failing answer is printed first.
//
// The commands, their answers and their limits are described in
// docs/driver.md; the table of commands is kCommands in driver.cpp.
// `include FILE` runs the lines of another script in place (a relative FILE
// is found next to the script that includes it), so scripts share one opening.
//
// Ads (driver_ads.cpp): `ad init [CONSENT]`, `ad show FORMAT` (interstitial,
// cp, rewarded, rewardedInterstitial, offer, appOpen, banner, rectangle),
// `ad hide banner|rectangle`, `ad state`, `expect ad FIELD VALUE`; rewards
// of the driver's rewarded shows count in the state's `rewards`. `setting
// KEY VALUE` sets a setting for the run and `settings` lists them.
//
// Time advances only through the driver, in frames of a fixed step (1/60 s
// unless `framerate` says otherwise). Frame ends lie on the grid
// origin + round(k / rate) s, so `frames 1` sixty times at 60 fps is exactly
// one second; `wait S` ends with a shorter frame when S is not a whole number
// of frames, so every wait advances the clocks by exactly S.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "app/driver/command_error.h"
#include "platform/outcome.h"

namespace ovr {
class World;
}

namespace ovr::driver {

class ScriptLine;

class Driver {
 public:
  // Writes a PNG of the current frame, or says why it could not.
  using ScreenshotFn = std::function<Outcome(const std::filesystem::path& file)>;
  // Polled between commands and between frames; true stops the run.
  using StopCheck = std::function<bool()>;

  // A longer script line is answered as malformed.
  static constexpr std::size_t kMaxLineBytes = 64 * 1024;

  Driver(World& world, std::istream& script, std::ostream& answers);

  // The folder a relative `include` is found in (the script's own folder;
  // by default the current one).
  void SetScriptDir(std::filesystem::path dir) { scriptDir_ = std::move(dir); }
  // Without one, `screenshot` fails with a clear error.
  void SetScreenshot(ScreenshotFn fn) { screenshot_ = std::move(fn); }
  void SetStopCheck(StopCheck fn) { stopCheck_ = std::move(fn); }

  int Run();

  // Each line of a command that changes the game (an input, a store write, a
  // seed, a setting, an ad request) is handed here before it runs: the
  // session's recording. Lines that only read or advance time are not.
  void SetCommandRecorder(std::function<void(const std::string& line)> fn) { recordCommand_ = std::move(fn); }
  static bool ChangesGame(std::string_view commandName);
  // Playback of a recorded line: runs it as the script did, except that it
  // advances no frames (the recording's own steps do). A failure carries the
  // command's error.
  Outcome RunRecorded(const std::string& text);

  // True when the stop check ended the run (Run then returned kExitFailed).
  bool interrupted() const { return interrupted_; }
  double frameRate() const { return frameRate_; }

 private:
  struct Interrupted {};
  using Handler = Json (Driver::*)(ScriptLine&);
  struct CommandInfo {
    std::string_view name;
    Handler handler;
  };
  static const CommandInfo kCommands[];

  // Runs the lines of `in` to its end, `quit` or the first failure.
  int RunLines(std::istream& in);
  Json Execute(ScriptLine& line);
  void Print(const Json& answer);

  // --- time (driver_time.cpp)
  Json Wait(ScriptLine& line);
  Json Frames(ScriptLine& line);
  Json Framerate(ScriptLine& line);
  Json Until(ScriptLine& line);
  Json Time(ScriptLine& line);
  Json Clocks() const;
  // One frame on the grid, cut short so the real clock does not pass `limitUs`.
  void StepFrame(int64_t limitUs = INT64_MAX);
  int64_t GridEnd(int64_t frame) const;
  // Refuses a command that would run more frames than one command may.
  void CheckFrameBudget(std::string_view command, int64_t micros) const;
  void CheckStop();

  // --- input (driver_input.cpp)
  Json Tap(ScriptLine& line);
  Json Click(ScriptLine& line);
  Json Drag(ScriptLine& line);
  Json Back(ScriptLine& line);
  Json Key(ScriptLine& line);

  // --- element queries (driver_query.cpp)
  Json Get(ScriptLine& line);
  Json Children(ScriptLine& line);
  Json Tree(ScriptLine& line);
  Json Find(ScriptLine& line);
  Json Expect(ScriptLine& line);

  // --- store and other services (driver_services.cpp)
  Json StoreCommand(ScriptLine& line);
  Json ExpectStore(ScriptLine& line);
  Json ExpectScale(ScriptLine& line);
  Json ExpectSounds(ScriptLine& line);
  Json Sounds(ScriptLine& line);
  Json Log(ScriptLine& line);
  Json Screenshot(ScriptLine& line);
  Json Scene(ScriptLine& line);
  Json Seed(ScriptLine& line);
  Json Quit(ScriptLine& line);
  Json Include(ScriptLine& line);  // (driver_include.cpp)

  // --- ads, focus and settings (driver_ads.cpp)
  Json Ads(ScriptLine& line);
  Json ExpectAds(ScriptLine& line);
  Json AdCommand(ScriptLine& line);
  Json ExpectAd(ScriptLine& line);
  Json AdState();
  Json Focus(ScriptLine& line);
  Json Setting(ScriptLine& line);
  Json SettingsCommand(ScriptLine& line);

  World& world_;
  std::istream& in_;
  std::ostream& out_;
  ScreenshotFn screenshot_;
  StopCheck stopCheck_;
  int lineNumber_ = 0;               // of the file being read
  std::filesystem::path scriptDir_;  // where a relative include is looked for
  std::string includedFile_;         // the included file being read ("" for the script)
  int includeDepth_ = 0;
  bool quit_ = false;
  bool interrupted_ = false;
  bool replaying_ = false;  // RunRecorded: StepFrame advances nothing
  std::function<void(const std::string&)> recordCommand_;
  double frameRate_ = 60.0;
  int64_t gridOriginUs_ = 0;                                        // real time at which the current frame grid starts
  int64_t gridFrames_ = 0;                                          // whole frames run on it
  std::shared_ptr<int> rewardsGranted_ = std::make_shared<int>(0);  // rewards of the driver's own ad shows
};

}  // namespace ovr::driver
