#pragma once
// A crash on purpose, for the tests of crash reports: with the environment
// variable OVENRUSH_TEST_CRASH_FRAME=N the run raises SIGSEGV right after its
// N-th frame step (after the step's records are written). It is read only in
// builds with the test hooks (CMake option OVR_TEST_HOOKS, on by default; a
// release package turns it off); without them this does nothing.
#include <cstdint>

#include "platform/world.h"

namespace ovr::crash {

class TestCrash final : public StepObserver {
 public:
  // Wraps the world's observer `inner` (the recorder, or nullptr).
  TestCrash(World& world, StepObserver* inner);
  void BeforeStep(double realSeconds) override;
  void AfterStep() override;

 private:
  StepObserver* inner_;
  uint64_t crashAfter_ = 0;  // 0: never
  uint64_t frames_ = 0;
};

}  // namespace ovr::crash
