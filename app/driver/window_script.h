#pragma once
// A driver script played on a world that the window steps in real time, the
// way a player plays: between two of the window's steps it runs the script's
// next commands. `until PATH FIELD VALUE [S]` holds the script until
// `expect PATH FIELD VALUE` holds after a step (a path that names no element
// yet is "not yet"), at most S seconds of real time (default 120); `wait S`
// holds it for S seconds of real time and `frames N` for N steps. Every other
// command runs at once, as the driver runs it (Driver::RunRecorded): input
// comes through the driver's own `tap`, `click`, `key` and `back`. Blank
// lines and lines starting with '#' are skipped; `include` is not available.
//
// While it holds, a real-time call due every frame keeps the window stepping
// at its frame rate (an idle window would otherwise sleep until input).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/world.h"

namespace ovr::driver {

class Driver;

class WindowScript final : public StepObserver {
 public:
  // `script` is the whole text. Observes the world's steps until destroyed.
  WindowScript(World& world, const std::string& script);
  ~WindowScript() override;
  WindowScript(const WindowScript&) = delete;
  WindowScript& operator=(const WindowScript&) = delete;

  void BeforeStep(double) override {}
  void AfterStep() override { Advance(); }
  // Runs what can run before the first step; the world's first scene is loaded.
  void Begin() { Advance(); }

  // Called with a comment line's text (after its '#', blanks trimmed) as the
  // script passes it: marks for whoever measures along the way.
  void SetCommentHandler(std::function<void(const std::string&)> fn) { onComment_ = std::move(fn); }

  bool finished() const { return finished_; }
  // kExitOk once the script ran to its end (or `quit`); kExitFailed or
  // kExitMalformed from the first line that failed, with error().
  int status() const { return status_; }
  // "line N: what went wrong" (empty: nothing did).
  const std::string& error() const { return error_; }

 private:
  // What holds the script, checked after each step.
  struct Hold {
    std::string expect;      // an `until`'s expectation as an `expect` line ("": none)
    int64_t deadlineUs = 0;  // real time at which it gives up (until) or ends (wait)
    int64_t stepsLeft = -1;  // `frames N`: steps still to wait (-1: none)
    std::string lastError;   // why the expectation did not hold yet
  };
  void Advance();
  // False while the hold is still on; on a timed-out `until`, fails.
  bool Released();
  // Runs the line, or starts a hold; false when the script ends or fails here.
  bool Run(const std::string& text);
  void Fail(int status, const std::string& message);
  void Finish();

  World& world_;
  std::unique_ptr<Driver> driver_;
  std::vector<std::string> lines_;
  std::size_t next_ = 0;  // the next line to run
  int lineNumber_ = 0;    // of the line running or holding
  std::optional<Hold> hold_;
  Handle<Element> beat_;  // keeps the window stepping while the script runs
  bool finished_ = false;
  int status_ = 0;
  std::string error_;
  std::function<void(const std::string&)> onComment_;
};

}  // namespace ovr::driver
