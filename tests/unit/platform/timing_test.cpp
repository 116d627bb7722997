// Clocks, delayed calls and step routines: due-time order, exact game-time
// chains at any frame rate, time-scale changes mid-step, cancellation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/world.h"

namespace ovr {
namespace {

// Runs delayed calls and routines against a World's clocks and compares the times they saw. The
// ticker writes a name and the game time into Log_ from inside each call, so a stamp shows the
// clock as the call met it, not at the frame's end. CallLater and the wait types set due times,
// Step moves both clocks on and stops at each due time on the way, and the time scale slows or
// freezes the game clock while the real clock goes on.
struct Log_ {
  std::vector<std::pair<std::string, double>> calls;  // name, game time when run
};

class Ticker : public Component {
 public:
  explicit Ticker(Log_& log) : log_(log) {
    for (const char* n : {"A", "B", "C"})
      RegisterOperation(n, [this, n] { log_.calls.emplace_back(n, time().time()); });
    RegisterOperation("Step", [this] {
      ++steps;
      log_.calls.emplace_back("Step", time().time());
      // Asked for from inside the call, so the next due time counts from this one's due time, not
      // from the end of the frame. The 52nd call ends the chain.
      if (steps < 52) CallLater("Step", 0.1f);
    });
    RegisterOperation("Pause", [this] {
      log_.calls.emplace_back("Pause", time().time());
      world().clock().setTimeScale(0);
    });
  }
  int steps = 0;

 private:
  Log_& log_;
};

struct TimingTest : ::testing::Test {
  World world;
  Log_ log;
  Ticker* t = nullptr;
  TimingTest() { t = &world.CreateElement("T")->AddComponent<Ticker>(log); }
  void RunFor(double seconds, double fps) {
    int frames = static_cast<int>(seconds * fps + 0.5);
    for (int i = 0; i < frames; ++i) world.Step(1.0 / fps);
  }
};

TEST_F(TimingTest, DueOrderWithTiesInSchedulingOrderAndClockAtDueTime) {
  t->CallLater("B", 0.5f);
  t->CallLater("A", 0.2f);
  t->CallLater("C", 0.5f);
  world.Step(1.0);  // one long frame: all three in one step
  ASSERT_EQ(log.calls.size(), 3u);
  EXPECT_EQ(log.calls[0].first, "A");
  EXPECT_DOUBLE_EQ(log.calls[0].second, 0.2);
  EXPECT_EQ(log.calls[1].first, "B");
  EXPECT_EQ(log.calls[2].first, "C");
  EXPECT_DOUBLE_EQ(log.calls[2].second, 0.5);
  EXPECT_DOUBLE_EQ(world.clock().time(), 1.0);
}

TEST_F(TimingTest, ChainOfStepsLastsExactlyWhateverTheFrameRate) {
  // At 7 fps a frame lasts about 0.143 s, longer than one 0.1 s delay, so some frames must run two
  // calls. Were each delay counted from a frame's end, 52 calls would take 52 / 7, about 7.4 s,
  // not 5.2 s.
  for (double fps : {30.0, 60.0, 144.0, 7.0}) {
    World w;
    Log_ l;
    auto& tk = w.CreateElement("T")->AddComponent<Ticker>(l);
    tk.CallLater("Step", 0.1f);
    int frames = 0;
    while (tk.steps < 52 && frames < 10000) {
      w.Step(1.0 / fps);
      ++frames;
    }
    ASSERT_EQ(tk.steps, 52) << fps;
    EXPECT_NEAR(l.calls.back().second, 5.2, 1e-9) << "fps " << fps;
  }
}

TEST_F(TimingTest, ScaleZeroMidStepStopsGameWorkAtOnce) {
  t->CallLater("A", 0.1f);
  t->CallLater("Pause", 0.2f);
  t->CallLater("B", 0.3f);
  world.Step(1.0);
  ASSERT_EQ(log.calls.size(), 2u);
  // Pause froze game time at its own due time, and B waits with 0.1 s to go. Real time goes on to
  // 1 + 5 = 6 s below, and 0.1 s at scale 1 brings B.
  EXPECT_DOUBLE_EQ(world.clock().time(), 0.2);
  EXPECT_TRUE(t->HasPendingCall("B"));
  world.Step(5.0);
  EXPECT_EQ(log.calls.size(), 2u) << "game time frozen";
  EXPECT_DOUBLE_EQ(world.clock().realTime(), 6.0);
  world.clock().setTimeScale(1);
  world.Step(0.1);
  EXPECT_EQ(log.calls.back().first, "B");
  EXPECT_DOUBLE_EQ(log.calls.back().second, 0.3);
}

TEST_F(TimingTest, CancelByNameAllAndDestroyedComponentsNeverRun) {
  t->CallLater("A", 0.1f);
  t->CallLater("A", 0.2f);
  t->CallLater("B", 0.1f);
  EXPECT_TRUE(t->HasPendingCall("A"));
  t->CancelCalls("A");
  EXPECT_FALSE(t->HasPendingCall("A"));
  EXPECT_TRUE(t->HasPendingCall("B"));
  t->CancelCalls();
  EXPECT_FALSE(t->HasPendingCall());
  t->CallLater("C", 0.1f);
  world.Destroy(&t->element());
  // Ends before C's 0.1 s, so the element goes with the call still pending. The longer Step would
  // run it if it had survived.
  world.Step(0.05);  // destroyed at the end of this step
  world.Step(1.0);
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(TimingTest, ALongStepRunsEveryCallOnTimeButReportsABoundedFrameTime) {
  t->CallLater("A", 5.0f);
  world.Step(10.0);  // a stall, or a sleep with nothing to draw
  ASSERT_EQ(log.calls.size(), 1u);
  EXPECT_DOUBLE_EQ(log.calls[0].second, 5.0) << "the call runs at its own due time";
  EXPECT_DOUBLE_EQ(world.clock().time(), 10.0) << "the clocks keep the whole time";
  const Clock& c = world.clock();
  EXPECT_EQ(c.realDeltaMicros(), World::kMaxFrameMicros) << "per-frame motion sees at most the bound";
  EXPECT_EQ(c.gameDeltaMicros(), World::kMaxFrameMicros);
  EXPECT_FLOAT_EQ(c.deltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(c.realDeltaTime(), 0.1f);
  world.Step(0.02);
  EXPECT_EQ(c.realDeltaMicros(), 20'000) << "shorter steps are as they are";
  world.clock().setTimeScale(0.5f);
  world.Step(1.0);
  // The step is cut to the bound first and scaled after: 100 000 µs x 0.5 = 50 000. Scaling first
  // would give 500 000, cut to 100 000.
  EXPECT_EQ(c.gameDeltaMicros(), World::kMaxFrameMicros / 2);
  EXPECT_FLOAT_EQ(c.deltaTime(), 0.05f);
}

TEST_F(TimingTest, ZeroDelayCallMadeDuringAStepRunsInTheNextStep) {
  struct Again : Component {
    int runs = 0;
    Again() {
      RegisterOperation("Again", [this] {
        ++runs;
        // Due at the current moment; if the same Step took it up, that Step would never end.
        CallLater("Again", 0);
      });
    }
  };
  auto& a = world.CreateElement("A")->AddComponent<Again>();
  a.CallLater("Again", 0);
  world.Step(0.016);
  EXPECT_EQ(a.runs, 1);
  world.Step(0.016);
  EXPECT_EQ(a.runs, 2);
}

// ---- routines

class Fader : public Component {
 public:
  std::vector<double> stamps;
  int runs = 0;
  Fader() {
    RegisterRoutine("fade", [this] { return Fade(); });
  }
  Routine Fade() {
    ++runs;
    stamps.push_back(time().time());
    co_await WaitGameTime{0.05};
    stamps.push_back(time().time());
    if (runs < 3) StartRoutine("fade");  // a fresh run of itself by name
  }
  // s is taken by value so that the coroutine's frame keeps it across the wait.
  Routine RealWait(double s) {
    co_await WaitRealTime{s};
    stamps.push_back(time().realTime());
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame{};
      stamps.push_back(static_cast<double>(time().frameCount()));
    }
  }
};

struct RoutineTest : ::testing::Test {
  World world;
  Element* e = world.CreateElement("F");
  Fader& f = e->AddComponent<Fader>();
};

TEST_F(RoutineTest, RunsAtOnceThenOnGameTimeAndRestartsItselfByName) {
  f.StartRoutine("fade");
  EXPECT_EQ(f.stamps.size(), 1u) << "runs to its first wait at once";
  for (int i = 0; i < 20; ++i) world.Step(1.0 / 30);
  EXPECT_EQ(f.runs, 3);
  ASSERT_EQ(f.stamps.size(), 6u);
  // Stamps are 0, 0.05, 0.05, 0.10, 0.10 and 0.15: each new run starts at the moment the last
  // one's wait ended.
  EXPECT_NEAR(f.stamps[5], 0.15, 1e-9);
  EXPECT_EQ(f.RunningRoutineCount(), 0u) << "finished frames are freed";
}

TEST_F(RoutineTest, RealTimeWaitIgnoresScaleAndNextFrameWaitsOneStep) {
  world.clock().setTimeScale(0);
  f.StartRoutine(f.RealWait(0.5));
  f.StartRoutine(f.Frames(2));
  // Real time reaches 0.5 in the second step. Next-frame wakes go first there, so frame 2 is
  // stamped before the 0.5.
  for (int i = 0; i < 4; ++i) world.Step(0.25);
  ASSERT_EQ(f.stamps.size(), 3u);
  EXPECT_DOUBLE_EQ(f.stamps[0], 1.0);  // frame 1 (next-frame wake)
  EXPECT_DOUBLE_EQ(f.stamps[1], 2.0);  // frame 2, early in the step
  EXPECT_DOUBLE_EQ(f.stamps[2], 0.5);  // real-time wake, clock at its due time
}

TEST_F(RoutineTest, HidingOrDestroyingStopsRoutinesAndFreesFrames) {
  f.StartRoutine("fade");
  EXPECT_TRUE(f.IsRoutineRunning("fade"));
  e->SetActive(false);
  EXPECT_EQ(f.RunningRoutineCount(), 0u);
  e->SetActive(true);
  EXPECT_FALSE(f.StartRoutine(f.Frames(1)) == RoutineId{});
  world.Destroy(e);
  world.Step(0.016);
  world.Step(1.0);
  EXPECT_EQ(world.scheduler().LiveCount(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveElementDoesNothingAndStopByIdOrName) {
  e->SetActive(false);
  // An inactive element gives back the empty id, and Fade does not even reach its first stamp.
  EXPECT_EQ(f.StartRoutine("fade"), RoutineId{});
  e->SetActive(true);
  RoutineId id = f.StartRoutine(f.RealWait(1.0));
  f.StartRoutine("fade");
  f.StopRoutine(id);
  EXPECT_EQ(f.RunningRoutineCount(), 1u);
  f.StopRoutine("fade");
  EXPECT_EQ(f.RunningRoutineCount(), 0u);
  world.Step(2.0);
  EXPECT_EQ(f.stamps.size(), 1u);  // only the first stamp of the stopped fade
}

TEST_F(RoutineTest, RoutineThatHidesItsOwnElementEndsSafely) {
  struct SelfHide : Component {
    bool after = false;
    Routine Go() {
      co_await WaitGameTime{0.1};
      element().SetActive(false);  // stops this very routine once it next waits
      after = true;
      co_await WaitGameTime{0.1};
      after = false;
    }
  };
  auto& s = world.CreateElement("S")->AddComponent<SelfHide>();
  s.StartRoutine(s.Go());
  world.Step(0.5);
  // The routine ran on past SetActive to its second wait and was ended there; 0.5 s covers both
  // waits, so a resumed routine would have set after back to false.
  EXPECT_TRUE(s.after);
  EXPECT_EQ(s.RunningRoutineCount(), 0u);
}

}  // namespace
}  // namespace ovr

namespace ovr {
namespace {
TEST(Clock, ScaledGameTimeDoesNotDriftOverManyFrames) {
  for (float scale : {0.5f, 0.3f, 1.7f}) {
    World w;
    w.clock().setTimeScale(scale);
    // Each frame is 16 666.67 µs. Rounding every one to 16 667 would gain 0.33 x 6000 = 2000 µs,
    // twenty times the real-time tolerance, so the fraction has to be carried over.
    for (int i = 0; i < 60 * 100; ++i) w.Step(1.0 / 60);
    EXPECT_NEAR(w.clock().time(), 100.0 * scale, 2e-6) << scale;
    EXPECT_NEAR(w.clock().realTime(), 100.0, 1e-4);
  }
}
}  // namespace
}  // namespace ovr
