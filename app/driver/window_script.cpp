/*
 * Plays a script inside a running world, a stretch of lines at a time. Each call to Advance runs
 * lines until one sets hold_, the script ends or a line fails; later calls first ask Released
 * whether the hold is over. Run deals with waiting, comments and quitting itself and passes other
 * commands to the Driver. Once finished_ is set, Advance does nothing more.
 */
#include "app/driver/window_script.h"

#include <cmath>
#include <sstream>

#include "app/driver/command_error.h"
#include "app/driver/driver.h"
#include "app/driver/script_line.h"
#include "platform/component.h"

namespace ovr::driver {
namespace {

constexpr double kDefaultLimitSeconds = 120;
constexpr float kBeatSeconds = 1.0f / 60;

// A real-time call due every frame, so the window keeps stepping.
class Beat : public Component {
 protected:
  void Start() override {
    // The operation schedules itself again each time it runs, so the single call below is enough
    // to start an endless chain.
    RegisterOperation("Beat", [this] { CallLaterRealtime("Beat", kBeatSeconds); });
    CallLaterRealtime("Beat", kBeatSeconds);
  }
};

int64_t SecondsToUs(double s) { return static_cast<int64_t>(std::llround(s * 1e6)); }

// The seconds at the end of `rest` when it has more than one word and its
// last word is a number (an `until`'s limit), else none.
std::optional<double> TrailingSeconds(std::string& rest) {
  // Splits off the last word: `0.5 10` leaves "0.5" and returns 10, while a lone `5` stays the
  // value. Unquoted text ending in a number loses it to the limit; in `"Level 3"` the last word is
  // `3"`, which is no number, so the text stays whole.
  const std::size_t space = rest.find_last_of(" \t");
  if (space == std::string::npos) return std::nullopt;
  const std::string last = rest.substr(space + 1);
  char* end = nullptr;
  const double s = std::strtod(last.c_str(), &end);
  if (last.empty() || !end || *end != '\0' || !(s >= 0)) return std::nullopt;
  rest.erase(rest.find_last_not_of(" \t", space) + 1);
  return s;
}

}  // namespace

WindowScript::WindowScript(World& world, const std::string& script) : world_(world) {
  // The driver gets its lines through RunRecorded, so these streams are only placeholders; being
  // static, they outlive every driver built on them.
  static std::istringstream noScript;
  static std::ostringstream noAnswers;
  driver_ = std::make_unique<Driver>(world, noScript, noAnswers);
  std::istringstream in(script);
  for (std::string line; std::getline(in, line);) lines_.push_back(line);
  world_.SetStepObserver(this);
  Element* beat = world_.CreateElement("WindowScriptBeat");
  beat->AddComponent<Beat>();
  // Without this, a scene load in the middle of a script would take the beat away.
  world_.KeepAcrossLoads(beat);
  beat_.reset(beat);
}

WindowScript::~WindowScript() {
  // The world must drop its pointer to this observer before the object goes away.
  world_.SetStepObserver(nullptr);
  if (Element* beat = beat_.get()) world_.Destroy(beat);
}

// Does not throw, so callers must stop by themselves. Finish also clears hold_, which leaves any
// reference into it dangling.
void WindowScript::Fail(int status, const std::string& message) {
  status_ = status;
  error_ = "line " + std::to_string(lineNumber_) + ": " + message;
  Finish();
}

void WindowScript::Finish() {
  finished_ = true;
  hold_.reset();
  if (Element* beat = beat_.get()) world_.Destroy(beat);
}

bool WindowScript::Released() {
  Hold& h = *hold_;
  // `frames 3` counts 3, 2, 1, 0 and is released on the third call. A negative count marks a hold
  // that ends by time or condition.
  if (h.stepsLeft >= 0) return --h.stepsLeft <= 0;
  const int64_t now = world_.clock().realMicros();
  if (h.expect.empty()) return now >= h.deadlineUs;
  // The condition is tried before the deadline is looked at, so it gets at least one test even
  // with a limit of 0.
  const Outcome held = driver_->RunRecorded(h.expect);
  if (held) return true;
  h.lastError = held.reason();
  if (now < h.deadlineUs) return false;
  Fail(kExitFailed, "until: did not hold in time (" + h.lastError + ")");
  return false;
}

// Returns false when the script is over, by `quit` or by a failure, and true when Advance may go
// on, possibly after a new hold_.
bool WindowScript::Run(const std::string& text) {
  ScriptLine line(text);
  const std::string command = line.AtEnd() ? std::string() : line.Next("command");
  if (command.empty()) return true;
  if (command[0] == '#') {
    if (onComment_) {
      const std::size_t from = text.find_first_not_of(" \t#");
      const std::size_t to = text.find_last_not_of(" \t\r");
      onComment_(from == std::string::npos ? std::string() : text.substr(from, to - from + 1));
    }
    return true;
  }
  try {
    if (command == "until") {
      const std::string path = line.Next("path");
      const std::string field = line.Next("field");
      // Rest keeps the quotes around a value, so the `expect` line built below still reads it as
      // one argument.
      std::string value = line.Rest();
      const std::optional<double> seconds = TrailingSeconds(value);
      hold_ = Hold{};
      hold_->expect = "expect " + path + " " + field + " " + value;
      hold_->deadlineUs = world_.clock().realMicros() + SecondsToUs(seconds.value_or(kDefaultLimitSeconds));
      return true;
    }
    if (command == "wait") {
      const double s = ParseNumber(line.Next("seconds"), "seconds");
      line.End();
      hold_ = Hold{};
      hold_->deadlineUs = world_.clock().realMicros() + SecondsToUs(s);
      return true;
    }
    if (command == "frames") {
      const double n = ParseNumber(line.Next("count"), "count");
      line.End();
      // A count below 1 sets no hold, and a fraction is cut off: 2.9 waits two steps.
      if (n >= 1) {
        hold_ = Hold{};
        hold_->stepsLeft = static_cast<int64_t>(n);
      }
      return true;
    }
    if (command == "quit") {
      Finish();
      return false;
    }
    if (command == "include") Malformed("include is not available in the window");
  } catch (const CommandError& e) {
    Fail(e.status(), e.message());
    return false;
  }
  if (const Outcome ran = driver_->RunRecorded(text); !ran) {
    Fail(kExitFailed, ran.reason());
    return false;
  }
  return true;
}

void WindowScript::Advance() {
  if (finished_) return;
  if (hold_) {
    if (!Released()) return;
    hold_.reset();
  }
  while (next_ < lines_.size()) {
    // Moves on before running the line, so a hold resumes at the next one; the number also counts
    // from 1 for error messages, and stays on an `until` while it waits.
    lineNumber_ = static_cast<int>(++next_);
    if (!Run(lines_[next_ - 1])) return;
    if (hold_) {
      // An `until` that holds already does not wait for a step.
      if (hold_->expect.empty() || !Released()) return;
      hold_.reset();
    }
  }
  Finish();
}

}  // namespace ovr::driver
