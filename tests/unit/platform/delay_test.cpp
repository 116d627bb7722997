// How delays become due times: a positive delay is at least one clock tick,
// negative counts as zero, NaN and infinity are refused with a log line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/world.h"

namespace ovr {
namespace {

// Re-arms itself with `delay` until `limit` runs, recording each run's game time.
class Rearm : public Component {
 public:
  float delay = 0;
  int limit = 1'000'000;  // a bound so a spinning step ends the test rather than hanging it
  std::vector<int64_t> runs;
  Rearm() {
    RegisterOperation("Spin", [this] {
      runs.push_back(time().gameMicros());
      if (static_cast<int>(runs.size()) < limit) CallLater("Spin", delay);
    });
  }
  Routine Waits(double seconds) {
    co_await WaitGameTime{seconds};
    runs.push_back(time().gameMicros());
  }
};

struct DelayTest : ::testing::Test {
  World world;
  Rearm& r = world.CreateElement("R")->AddComponent<Rearm>();
  std::vector<std::string> Log() { return world.log().TakeRecent(); }
};

TEST_F(DelayTest, ATinyPositiveDelayFallsDueAtLeastOneTickLater) {
  r.delay = 1e-7f;  // rounds to 0 microseconds
  r.CallLater("Spin", 0.001f);
  world.Step(0.002);
  // Runs at 1000, 1001, ..., 2000 us: each re-arm lies one tick later, so the
  // step ends instead of running the same due time forever.
  ASSERT_EQ(r.runs.size(), 1001u);
  EXPECT_EQ(r.runs.front(), 1000);
  EXPECT_EQ(r.runs.back(), 2000);
}

TEST_F(DelayTest, DelaysBecomeDueTimes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float delay;
    int64_t due;  // game microseconds after the call; -1: refused
    bool logged;
  };
  const Case cases[] = {
      {0.25f, 250'000, false}, {4e-7f, 1, false}, {1.6e-6f, 2, false}, {0.0f, 0, false},
      {-3.0f, 0, false},       {nan, -1, true},   {inf, -1, true},     {-inf, -1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    World w;
    auto& one = w.CreateElement("R")->AddComponent<Rearm>();
    one.limit = 1;
    w.Step(0.5);  // a clock that is not at zero
    const int64_t at = w.clock().gameMicros();
    one.CallLater("Spin", c.delay);
    EXPECT_EQ(one.HasPendingCall("Spin"), c.due >= 0);
    w.Step(1.0);
    const auto lines = w.log().TakeRecent();
    if (c.due < 0) {
      EXPECT_TRUE(one.runs.empty());
    } else {
      ASSERT_EQ(one.runs.size(), 1u);
      EXPECT_EQ(one.runs[0] - at, c.due);
    }
    ASSERT_EQ(lines.size(), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_NE(lines[0].find("Spin"), std::string::npos) << lines[0];
    }
  }
}

TEST_F(DelayTest, RoutineWaitsFollowTheSameRules) {
  world.Step(0.5);
  r.StartRoutine(r.Waits(3e-7));
  r.StartRoutine(r.Waits(-1));
  r.StartRoutine(r.Waits(std::nan("")));
  EXPECT_EQ(r.RunningRoutineCount(), 2u) << "a routine whose wait is refused ends";
  EXPECT_EQ(Log().size(), 1u);
  world.Step(0.1);
  ASSERT_EQ(r.runs.size(), 2u);
  EXPECT_EQ(r.runs[0], 500'000);  // the negative wait: due at once
  EXPECT_EQ(r.runs[1], 500'001);
}

}  // namespace
}  // namespace ovr
