// The main thread's report queue and the application focus notifications.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/world.h"

namespace ovr {
namespace {

// Checks what reaches a World from outside its components. A report posted from another thread
// calls the waker, makes the idle wait zero and runs on the thread that calls Step; timed reports
// run once the clock reaches them and set how long an idle loop may wait. Focus changes go to live
// components as pairs of focus and pause calls.
TEST(ReportQueue, ReportFromAnotherThreadWakesTheLoopAndRunsOnTheMainThread) {
  World world;
  // Atomic because Post calls the waker on the posting thread.
  std::atomic<int> wakes{0};
  world.reports().SetWaker([&] { ++wakes; });
  const std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id ranOn;
  std::thread other([&] { world.reports().Post([&] { ranOn = std::this_thread::get_id(); }); });
  other.join();
  EXPECT_EQ(wakes.load(), 1);
  EXPECT_EQ(world.SecondsUntilNextTimer(), 0) << "an idle loop steps at once";
  world.Step(0);
  EXPECT_EQ(ranOn, mainThread);
  EXPECT_TRUE(world.reports().empty());
}

TEST(ReportQueue, TimedReportsRunInDueOrderAndSetTheIdleWait) {
  World world;
  std::vector<int> order;
  world.reports().PostAt(SecondsToMicros(0.5), [&] { order.push_back(2); });
  world.reports().PostAt(SecondsToMicros(0.2), [&] {
    order.push_back(1);
    world.reports().PostAt(SecondsToMicros(0.2), [&] { order.push_back(11); });  // posted for the same span
  });
  world.reports().PostAt(SecondsToMicros(0.5), [&] { order.push_back(3); });
  EXPECT_DOUBLE_EQ(world.SecondsUntilNextTimer(), 0.2);
  world.Step(0.1);
  EXPECT_TRUE(order.empty());
  // Reaches 0.5 exactly, which is enough for both reports due then. They keep their posting order,
  // 2 before 3, and the one posted from inside a report still runs in this Step.
  world.Step(0.4);
  EXPECT_EQ(order, (std::vector<int>{1, 11, 2, 3}));
  EXPECT_EQ(world.SecondsUntilNextTimer(), std::numeric_limits<double>::infinity());
}

class Listener : public Component {
 public:
  void OnFocusChanged(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
  void OnPauseChanged(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  std::vector<std::string> heard;
};

TEST(ApplicationFocus, LiveComponentsHearEachChangeOnce) {
  World world;
  auto& shown = world.CreateElement("Shown")->AddComponent<Listener>();
  Element* hiddenElement = world.CreateElement("Hidden");
  auto& hidden = hiddenElement->AddComponent<Listener>();
  hiddenElement->SetActive(false);
  world.Settle();
  // A World starts out focused, so this sends nothing.
  world.SetApplicationFocus(true);  // no change
  world.SetApplicationFocus(false);
  world.SetApplicationFocus(false);
  world.SetApplicationFocus(true);
  EXPECT_EQ(shown.heard, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
  EXPECT_TRUE(hidden.heard.empty());
}

}  // namespace
}  // namespace ovr
