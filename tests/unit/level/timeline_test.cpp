// The customer flow of a whole level in game time, at two frame rates: every
// event must fall in the frame that contains its exact due time.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "platform/tween.h"
#include "unit/support/level_fixture.h"

namespace ovr::test_support {
namespace {

enum class Ev { Arrive, Angry, Leave, Free };
const char* Name(Ev e) {
  switch (e) {
    case Ev::Arrive:
      return "arrive";
    case Ev::Angry:
      return "angry";
    case Ev::Leave:
      return "leave";
    case Ev::Free:
      return "free";
  }
  return "?";
}

struct Seen {
  Ev ev;
  int window;
  int64_t after;  // end of the frame before
  int64_t by;     // end of the frame in which it was seen
};

// Watches edges of what the player sees, once per frame.
struct Watcher {
  LevelFixture* f = nullptr;
  bool walking[3] = {}, angry[3] = {}, bar[3] = {}, engaged[3] = {};
  std::vector<Seen> seen;

  static bool Engaged(GameManager& gm, int w) {
    return w == 0 ? gm.rightWindowEngaged : w == 1 ? gm.middleWindowEngaged : gm.leftWindowEngaged;
  }
};

class TimelineTest : public LevelFixture, public ::testing::WithParamInterface<int> {
 protected:
  void Sample(Watcher& w, int64_t before) {
    for (int i = 0; i < 3; ++i) {
      Element* c = Customer(i);
      bool walking = c->GetComponents<TweenPosition>()[0]->isPlaying();
      bool angry = c->FindChild("Angry")->activeFlag();
      bool bar = gp->WindowTimer(i)->element().parent()->activeFlag();
      bool engaged = Watcher::Engaged(*gm, i);
      if (walking && !w.walking[i]) w.seen.push_back({Ev::Arrive, i, before, Now()});
      if (angry && !w.angry[i]) w.seen.push_back({Ev::Angry, i, before, Now()});
      if (!bar && w.bar[i]) w.seen.push_back({Ev::Leave, i, before, Now()});
      if (!engaged && w.engaged[i]) w.seen.push_back({Ev::Free, i, before, Now()});
      w.walking[i] = walking;
      w.angry[i] = angry;
      w.bar[i] = bar;
      w.engaged[i] = engaged;
    }
  }
};

TEST_P(TimelineTest, LevelFiveWithSixCustomersRunsToItsEndOnTime) {
  const double fps = GetParam();
  Enter(5, 6);
  Play();
  ASSERT_EQ(Now(), 0);
  Watcher w;
  Sample(w, -1);  // the right customer arrives on Play, at 0
  while (Now() < Us(125)) {
    int64_t before = Now();
    world.Step(1.0 / fps);
    Sample(w, before);
  }

  // (event, window, exact time): R = 0, M = 1, L = 2.
  const std::vector<std::tuple<Ev, int, double>> expected = {
      {Ev::Arrive, 0, 0.0},  {Ev::Arrive, 1, 6.0},  {Ev::Arrive, 2, 8.0},  {Ev::Angry, 0, 46.2},  {Ev::Leave, 0, 51.8},
      {Ev::Angry, 1, 52.7},  {Ev::Arrive, 0, 53.0}, {Ev::Angry, 2, 54.7},  {Ev::Leave, 1, 57.8},  {Ev::Free, 1, 59.0},
      {Ev::Leave, 2, 59.8},  {Ev::Free, 2, 61.0},   {Ev::Arrive, 1, 65.0}, {Ev::Arrive, 2, 69.0}, {Ev::Angry, 0, 99.2},
      {Ev::Leave, 0, 104.8}, {Ev::Free, 0, 106.0},  {Ev::Angry, 1, 111.7}, {Ev::Angry, 2, 115.7}, {Ev::Leave, 1, 116.8},
      {Ev::Free, 1, 118.0},  {Ev::Leave, 2, 120.8}, {Ev::Free, 2, 122.0},
  };
  ASSERT_EQ(w.seen.size(), expected.size());
  std::vector<Seen> sorted = w.seen;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    auto [ev, win, t] = expected[i];
    auto it = std::find_if(sorted.begin(), sorted.end(), [&](const Seen& s) {
      return s.ev == ev && s.window == win && s.after < Us(t) && Us(t) <= s.by;
    });
    EXPECT_NE(it, sorted.end()) << Name(ev) << " at window " << win << " expected at " << t << " s";
  }
  EXPECT_EQ(gp->customersServed->text(), "6");
  EXPECT_EQ(gp->inLevelServedCustomers, 0);  // all six walked away unserved
  auto lines = world.log().TakeRecent();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("has come and gone") != std::string::npos; }),
            1);
}

// The patience bar loses exactly 0.002 per 0.1 s tick from 1.7 s after the
// walk-in: at every frame the fill equals the fill after the ticks due by then.
TEST_P(TimelineTest, PatienceFillMatchesTheTicksDueAtEveryFrame) {
  const double fps = GetParam();
  Enter(2, 1);
  Play();
  std::vector<float> afterTicks{1.0f};
  for (int k = 1; k <= 501; ++k) afterTicks.push_back(std::max(0.0f, afterTicks.back() - 0.002f));
  ASSERT_EQ(afterTicks[500] > 0.0f, true);  // 500 steps leave a remainder; the 501st empties the bar
  ASSERT_EQ(afterTicks[501], 0.0f);
  Image* fill = gp->rightCustomerTimer.get();
  while (Now() < Us(51.75)) {
    world.Step(1.0 / fps);
    int64_t t = Now();
    int ticks = t < Us(1.7) ? 0 : static_cast<int>((t - Us(1.7)) / Us(0.1)) + 1;
    ASSERT_EQ(fill->fillAmount(), afterTicks[ticks]) << "at " << t << " us";
    ASSERT_EQ(Customer(0)->FindChild("Angry")->activeFlag(), ticks >= 446) << "at " << t << " us";
  }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TimelineTest, ::testing::Values(30, 144));

}  // namespace
}  // namespace ovr::test_support
