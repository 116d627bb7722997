// Advancing time: wait, frames, framerate, until, time.
#include <cmath>
#include <optional>
#include <string>

#include "app/driver/driver.h"
#include "app/driver/element_path.h"
#include "app/driver/element_state.h"
#include "app/driver/script_line.h"
#include "platform/world.h"

namespace ovr::driver {

namespace {
// Bounds that keep one command from running for hours by a typo: a time
// argument, and the frames one command may run (`frames N`, and what `wait`
// and `until` would take at the current frame rate).
constexpr double kMaxSeconds = 24 * 60 * 60;
constexpr uint64_t kMaxFrames = 10'000'000;
constexpr double kMinFrameRate = 0.01;
constexpr double kMaxFrameRate = 10'000;
constexpr double kDefaultUntilSeconds = 120;

int64_t ReadSeconds(std::string_view text, std::string_view what) {
  const double s = ParseNumber(text, what);
  if (s < 0 || s > kMaxSeconds)
    Malformed("bad " + std::string(what) + " '" + std::string(text) + "': expected 0.." +
              std::to_string(static_cast<int>(kMaxSeconds)) + " seconds");
  return SecondsToMicros(s);
}

std::string Number(double v) { return Json(v).dump(); }
}  // namespace

void Driver::CheckFrameBudget(std::string_view command, int64_t micros) const {
  const double frames = std::ceil(static_cast<double>(micros) * frameRate_ / 1e6);
  if (frames <= static_cast<double>(kMaxFrames)) return;
  Malformed(std::string(command) + " " + Number(MicrosToSeconds(micros)) + " s at " + Number(frameRate_) +
            " frames a second is " + Number(frames) + " frames; one command runs at most " +
            std::to_string(kMaxFrames) + " (lower the frame rate or split the command)");
}

Json Driver::Clocks() const {
  const Clock& c = world_.clock();
  return Json{{"game", c.time()}, {"real", c.realTime()}};
}

int64_t Driver::GridEnd(int64_t frame) const {
  return gridOriginUs_ + std::llround(static_cast<double>(frame) * 1e6 / frameRate_);
}

void Driver::CheckStop() {
  if (stopCheck_ && stopCheck_()) throw Interrupted{};
}

void Driver::StepFrame(int64_t limitUs) {
  if (replaying_) return;
  const int64_t now = world_.clock().realMicros();
  if (GridEnd(gridFrames_) != now) {  // the last frame was cut short: start a new grid here
    gridOriginUs_ = now;
    gridFrames_ = 0;
  }
  const int64_t end = GridEnd(gridFrames_ + 1);
  if (end <= limitUs) {
    world_.Step(MicrosToSeconds(end - now));
    ++gridFrames_;
  } else if (limitUs > now) {
    world_.Step(MicrosToSeconds(limitUs - now));
  }
  CheckStop();
}

Json Driver::Wait(ScriptLine& line) {
  const int64_t total = ReadSeconds(line.Next("seconds"), "seconds");
  line.End();
  CheckFrameBudget("wait", total);
  const int64_t target = world_.clock().realMicros() + total;
  while (world_.clock().realMicros() < target) StepFrame(target);
  return Clocks();
}

Json Driver::Frames(ScriptLine& line) {
  const std::string arg = line.Next("frame count");
  const uint64_t n = ParseUint64(arg, "frame count");
  if (n > kMaxFrames) Malformed("bad frame count '" + arg + "': at most " + std::to_string(kMaxFrames));
  line.End();
  for (uint64_t i = 0; i < n; ++i) StepFrame();
  return Clocks();
}

Json Driver::Framerate(ScriptLine& line) {
  const std::string arg = line.Next("frame rate");
  const double f = ParseNumber(arg, "frame rate");
  if (f < kMinFrameRate || f > kMaxFrameRate)
    Malformed("bad frame rate '" + arg + "': expected 0.01..10000 frames a second");
  line.End();
  frameRate_ = f;
  gridOriginUs_ = world_.clock().realMicros();
  gridFrames_ = 0;
  return Json::object();
}

// The path is parsed once; each frame only matches it, and the reason a path
// names no single element is worked out once, at the limit.
Json Driver::Until(ScriptLine& line) {
  const std::string path = line.Next("path");
  const std::vector<PathSegment> segments = ParsePath(path);  // malformed: an error at once, not at the limit
  const Expectation expectation = ReadExpectation(line);
  int64_t limit = SecondsToMicros(kDefaultUntilSeconds);
  if (auto s = line.NextOptional()) limit = ReadSeconds(*s, "time limit");
  line.End();
  CheckFrameBudget("until", limit);

  const bool exists = expectation.field->name == "exists";
  const int64_t deadline = world_.clock().realMicros() + limit;
  std::vector<Element*> hits;
  std::optional<uint64_t> matchedAt;  // the tree's version when `hits` were matched
  Json actual;
  for (;;) {
    // The path names other elements only once the tree changed.
    if (matchedAt != world_.treeVersion()) {
      hits = Match(world_, segments);
      matchedAt = world_.treeVersion();
    }
    actual = ActualValue(world_, expectation, hits);
    if (Holds(expectation, actual)) return Clocks();
    if (world_.clock().realMicros() >= deadline) break;
    StepFrame(deadline);
  }
  const std::string seconds = Number(MicrosToSeconds(limit));
  // A path that never came to name one element is a wrong path, not a wrong value.
  if (hits.size() > 1 || (hits.empty() && !exists))
    Malformed("until: " + NotOneElement(world_, path, segments, hits) + " (after waiting " + seconds + " s)");
  Failed("until " + path + " " + std::string(expectation.field->name) + ": " + Mismatch(expectation, actual) +
             " after " + seconds + " s",
         Json{{"actual", actual}});
}

Json Driver::Time(ScriptLine& line) {
  line.End();
  const Clock& c = world_.clock();
  Json j = Clocks();
  j["scale"] = FloatValue(c.timeScale());
  j["frame"] = c.frameCount();
  return j;
}

}  // namespace ovr::driver
