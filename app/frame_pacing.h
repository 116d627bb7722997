#pragma once
// The window loop's choices, from the world's drawing state. It draws only
// when something visible changed or moves, and otherwise sleeps until input
// arrives or the next delayed call or routine is due.
#include <cstdint>
#include <functional>

namespace ovr {

class World;

constexpr double kFrameSeconds = 1.0 / 60;  // the frame rate cap
constexpr double kMaxIdleStep = 3600;       // longest step (the clocks' advance)

struct FramePlan {
  bool draw = false;    // the picture differs from the last one presented
  bool busy = false;    // keep stepping at the frame rate (animating, or a routine waits a frame)
  double idleWait = 0;  // when not busy: seconds to sleep at most (infinity: until input)
};

// `versionBeforeStep` is the world's visual version before the step just
// made: a step that changed the picture (a bar that an Update fills) is
// likely followed by another, so the loop stays busy until one changes nothing.
FramePlan PlanFrame(World& world, uint64_t presentedVersion, uint64_t versionBeforeStep, bool forceRedraw);

// Real seconds to advance the world by: the time since the last step, at
// most kMaxIdleStep (0 for a clock that went backwards). Due calls run at
// their exact due times within a long step, and the world bounds the frame
// time that per-frame motion sees, so a stall never makes animations jump.
double StepSeconds(double elapsed);

// The window loop's stepping, apart from SDL so it runs on a manual clock.
class FrameStepper {
 public:
  explicit FrameStepper(double now) : last_(now) {}
  // One pass of the loop at wall time `now` (seconds): steps the world to the
  // present first, then hands over the input that arrived meanwhile
  // (`dispatchInput`), so a tap after an idle sleep starts its delayed calls,
  // tweens and motions at the time it arrived, not at the last step's clock.
  void Pass(World& world, double now, const std::function<void()>& dispatchInput);
  // The world stood still (minimised) until `now`: that time is not played.
  void Resume(double now) { last_ = now; }

 private:
  double last_;
};

}  // namespace ovr
