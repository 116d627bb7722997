/*
 * Counts frame steps and raises SIGSEGV after the chosen one, passing each step to the inner
 * observer first so that its work is done before the crash.
 */
#include "app/crash/test_crash.h"

#include <csignal>
#include <cstdlib>
#include <string>

namespace ovr::crash {

TestCrash::TestCrash(World& world, StepObserver* inner) : inner_(inner) {
#ifdef OVR_TEST_HOOKS
  if (const char* v = std::getenv("OVENRUSH_TEST_CRASH_FRAME"); v && *v) {
    crashAfter_ = std::strtoull(v, nullptr, 10);
    // Zero, or text that is no number, leaves the world's observer as it was.
    if (crashAfter_ > 0) world.SetStepObserver(this);
  }
#else
  (void)world;
#endif
}

void TestCrash::BeforeStep(double realSeconds) {
  if (inner_) inner_->BeforeStep(realSeconds);
}

void TestCrash::AfterStep() {
  if (inner_) inner_->AfterStep();
  if (++frames_ == crashAfter_) std::raise(SIGSEGV);
}

}  // namespace ovr::crash
