// Advancing time: wait totals, frame counts at several rates, until and its limit.
#include <cmath>

#include "driver_fixture.h"

namespace ovr::driver::testing {
namespace {

// Checks how script commands move the world's clock. Time is counted in whole microseconds of real
// time, and game time follows it through the time scale. Waits and frame commands must land on
// exact totals at any tested frame rate, and until must stop on the right frame or at its limit.
// Rejected commands must leave the clock alone.
TEST_F(DriverTest, WaitAdvancesExactlyAtAnyFrameRate) {
  struct Case {
    double rate;
    const char* wait;
    int64_t micros;
    int64_t frames;  // whole frames plus a final shorter one
  };
  // The frame count is the wait times the rate, rounded up: 2.345 s at 144 is 337.68, so 337 whole
  // frames and a shorter one make 338.
  const Case cases[] = {
      {60, "1", 1'000'000, 60},  {30, "1", 1'000'000, 30}, {144, "1", 1'000'000, 144},
      {144, "0.5", 500'000, 72}, {30, "0.01", 10'000, 1},  {144, "2.345", 2'345'000, 338},
      {30, "0", 0, 0},
  };
  for (const auto& c : cases) {
    // The clock runs on from case to case, so each case measures from its own start.
    const int64_t real0 = world().clock().realMicros();
    const int64_t frame0 = world().clock().frameCount();
    auto r = Run("framerate " + std::to_string(c.rate) + "\nwait " + c.wait + "\n");
    ASSERT_EQ(r.status, kExitOk) << r.last().dump();
    EXPECT_EQ(world().clock().realMicros() - real0, c.micros) << c.rate << " fps, wait " << c.wait;
    EXPECT_EQ(world().clock().frameCount() - frame0, c.frames) << c.rate << " fps, wait " << c.wait;
  }
}

TEST_F(DriverTest, SingleFramesStayOnTheGrid) {
  // 144 one-frame commands at 144 fps are one second, not 144 rounded frames.
  std::string script = "framerate 144\n";
  // A frame here lasts 6944.44 microseconds; rounding each one to 6944 would end at 999,936
  // instead of 1,000,000.
  for (int i = 0; i < 144; ++i) script += "frames 1\n";
  auto r = Run(script);
  ASSERT_EQ(r.status, kExitOk);
  EXPECT_EQ(world().clock().realMicros(), 1'000'000);
  EXPECT_DOUBLE_EQ(r.last()["real"].get<double>(), 1.0);
  // A cut-short wait restarts the grid where it ends.
  r = Run("framerate 30\nwait 0.01\nframes 3\n");
  // Three frames at 30 a second add 100,000 after the 10,000 of the wait. On the old grid the
  // first of them would be cut short and the sum would be 100,000 in all.
  EXPECT_EQ(world().clock().realMicros(), 1'000'000 + 10'000 + 100'000);
}

TEST_F(DriverTest, WaitRunsGameTime) {
  auto a = Answer("wait 1");
  EXPECT_DOUBLE_EQ(a["game"].get<double>(), 1.0);
  EXPECT_NEAR(Answer("get Root/Bar")["fill"].get<double>(), 0.5, 1e-4);
}

TEST_F(DriverTest, UntilStopsAtTheFirstFrameThatHolds) {
  auto a = Answer("until Root/Timer text rang");
  const double real = a["real"];
  EXPECT_GE(real, 1.5);
  // The upper bound is one frame at 60 a second, so a stop even one frame late fails.
  EXPECT_LT(real, 1.5 + 1.0 / 60);
  EXPECT_EQ(Answer("get Root/Timer")["text"], "rang");
  // Already true: no time passes.
  const int64_t frame = world().clock().frameCount();
  Answer("until Root/Timer text rang");
  EXPECT_EQ(world().clock().frameCount(), frame);
}

TEST_F(DriverTest, UntilFailsAtItsLimit) {
  // The last argument is the limit in seconds; the bar gains half its fill per second, so it
  // stands at 0.125 when the limit ends the wait.
  auto a = Answer("until Root/Bar fill 2 0.25", kExitFailed);
  EXPECT_EQ(world().clock().realMicros(), 250'000);
  EXPECT_NEAR(a["actual"].get<double>(), 0.125, 1e-4);
  EXPECT_NE(a["error"].get<std::string>().find("after 0.25 s"), std::string::npos) << a.dump();
}

TEST_F(DriverTest, UntilWaitsForAnElementToAppearButReportsOneThatNeverDoes) {
  // A missing element does not end the wait at once: the full 0.1 s passes before the line is
  // called malformed.
  auto a = Answer("until Root/Later active true 0.1", kExitMalformed);
  EXPECT_NE(a["error"].get<std::string>().find("no element at 'Root/Later'"), std::string::npos);
  EXPECT_EQ(world().clock().realMicros(), 100'000);
  // An inactive element still counts as found, so the same path now satisfies the condition.
  world().CreateElement("Later", world().Find("Root"))->SetActive(false);
  Answer("until Root/Later active false 0.1");
}

TEST_F(DriverTest, TimeReportsTheClocks) {
  world().clock().setTimeScale(0.5f);
  auto a = Answer("wait 2");
  EXPECT_NEAR(a["game"].get<double>(), 1.0, 1e-4);  // the engine rounds each frame's scaled advance
  EXPECT_DOUBLE_EQ(a["real"].get<double>(), 2.0);
  auto t = Answer("time");
  EXPECT_EQ(t["scale"], 0.5);
  // Frames follow real time, not scaled time: 2 s at 60 a second are 120 frames although only 1 s
  // of game time passed.
  EXPECT_EQ(t["frame"], 120);
  Answer("expect scale 0.5");
  Answer("expect scale 1", kExitFailed);
}

TEST_F(DriverTest, BadTimeArgumentsAreMalformed) {
  for (const char* line : {"wait -1", "wait abc", "wait 1e9", "wait nan", "frames -2", "frames 1.5", "framerate 0",
                           "framerate inf", "until Root/Bar fill 1 -3", "wait 1 2"}) {
    Answer(line, kExitMalformed);
  }
  // Arguments are checked before time moves, even in "wait 1 2", whose first argument is valid by
  // itself.
  EXPECT_EQ(world().clock().realMicros(), 0);
}

}  // namespace
}  // namespace ovr::driver::testing
