// The window loop's idle rules, the letterbox mapping of pointer positions,
// and the promise that without a display the window exits at once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/frame_pacing.h"
#include "app/window_app.h"
#include "platform/sdl/letterbox.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr::test {
namespace {

// Makes a pending timer with no visible effect, so a plan can be checked for its wait alone.
class Waiter : public Component {
 protected:
  void Start() override {
    RegisterOperation("Later", [] {});
    CallLater("Later", 2.5f);
  }
};

// The two versions handed to PlanFrame are the one last presented and the one from before the
// step. A difference from the first asks for a drawing; a difference from the second means the
// step itself changed the picture, which keeps the loop busy. The last argument forces a drawing.
TEST(FramePlan, DrawsOnlyWhatChangedAndSleepsUntilTheNextTimer) {
  World world;
  Element* e = world.CreateElement("Label");
  auto& text = e->AddComponent<Text>();
  // Lets the new label settle first, so the version taken next doesn't count its creation as a
  // change.
  world.Step(0.016);

  uint64_t before = world.visualVersion();
  world.Step(0.016);
  FramePlan idle = PlanFrame(world, world.visualVersion(), before, false);
  EXPECT_FALSE(idle.draw);
  EXPECT_FALSE(idle.busy);
  EXPECT_TRUE(std::isinf(idle.idleWait)) << "nothing pending: sleep until input";
  EXPECT_TRUE(PlanFrame(world, world.visualVersion(), before, true).draw) << "an exposed window is drawn again";

  uint64_t presented = world.visualVersion();
  text.setText("Changed by a tap");
  // The version is read after setText, so the change lies before the step: there is something new
  // to present, but nothing that goes on changing.
  FramePlan tapped = PlanFrame(world, presented, world.visualVersion(), false);
  EXPECT_TRUE(tapped.draw);
  EXPECT_FALSE(tapped.busy) << "a one-off change is drawn once";

  e->AddComponent<Waiter>();
  world.Step(0.016);
  FramePlan waiting = PlanFrame(world, world.visualVersion(), world.visualVersion(), false);
  EXPECT_FALSE(waiting.busy);
  // The step that ran Start already counts towards the delay: 2.5 - 0.016 leaves 2.484 s.
  EXPECT_NEAR(waiting.idleWait, 2.5 - 0.016, 1e-3) << "due 2.5 s after the step it was made in";

  auto& tween = e->AddComponent<TweenScale>();
  tween.to = {2, 2, 1};
  tween.duration = 1;
  tween.autoPlay = true;
  world.Step(0.016);
  // Both versions equal the current one, as in the waiting case above, so only the running tween
  // can make this plan draw and stay busy.
  FramePlan moving = PlanFrame(world, world.visualVersion(), world.visualVersion(), false);
  EXPECT_TRUE(moving.draw);
  EXPECT_TRUE(moving.busy);
}

TEST(FramePlan, StepsThatChangeThePictureKeepTheLoopBusy) {
  // An Update that fills a bar every frame marks no animation, only changes.
  World world;
  uint64_t before = world.visualVersion();
  world.CreateElement("Bar")->AddComponent<Image>().setFillAmount(0.5f);
  // The old version stands for both the presented picture and the one before the step, so the fill
  // counts as a change made by the step.
  FramePlan plan = PlanFrame(world, before, before, false);
  EXPECT_TRUE(plan.draw);
  EXPECT_TRUE(plan.busy);
}

TEST(FramePlan, SettingWhatIsAlreadyShownAsksForNoFrame) {
  // Game code often applies a label's or a bar's look every frame; only a
  // real change may wake the window.
  World world;
  Element* e = world.CreateElement("Label");
  auto& text = e->AddComponent<Text>();
  auto& image = e->AddComponent<Image>();
  auto& canvas = e->AddComponent<Canvas>();
  text.setText("12");
  text.setOutline(3);
  image.setFillMethod(FillMethod::Radial360);
  // Taken once the values are in place; each setter below then repeats a value already held.
  uint64_t version = world.visualVersion();
  text.setText("12");
  text.setFontSize(text.fontSize());
  text.setColor(text.color());
  text.setAlign(text.align());
  text.setBold(text.bold());
  text.setOutline(3);
  image.setSprite(image.sprite());
  image.setColor(image.color());
  image.setFillMethod(FillMethod::Radial360);
  image.setFillOrigin(image.fillOrigin());
  image.setFillAmount(image.fillAmount());
  canvas.setSortingOrder(canvas.sortingOrder());
  e->setLocalPosition(e->localPosition());
  EXPECT_EQ(world.visualVersion(), version);
  // A real change must still move the version, or the equality above would prove nothing.
  text.setColor(Color::FromHex(0x123456));
  EXPECT_NE(world.visualVersion(), version);
}

// Lengths pass through unchanged between 0 and kMaxIdleStep. Negative and NaN lengths become 0, so
// a bad clock reading can't move the game backwards or poison its time.
TEST(FramePlan, StepLength) {
  EXPECT_DOUBLE_EQ(StepSeconds(0.016), 0.016);
  EXPECT_DOUBLE_EQ(StepSeconds(2.0), 2.0) << "a sleep or a stall delivers all of its time";
  EXPECT_DOUBLE_EQ(StepSeconds(1e9), kMaxIdleStep);
  EXPECT_DOUBLE_EQ(StepSeconds(-1.0), 0.0);
  EXPECT_DOUBLE_EQ(StepSeconds(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

// A tap on its button starts a 1.7 s delayed call; both record the game time.
class DelayOnTap : public Component {
 public:
  // -1 means not yet happened; the test's loop runs until ranAt leaves it.
  double tappedAt = -1, ranAt = -1;

 protected:
  void Awake() override {
    RegisterOperation("Due", [this] { ranAt = time().time(); });
    // The button must already be on the element when Awake runs, so the test adds it first.
    element().GetComponent<Button>()->AddListener([this] {
      tappedAt = time().time();
      CallLater("Due", 1.7f);
    });
  }
};

// The stepper must bring the clock up to the wall time before it hands over input. Otherwise the
// tap would be stamped near 0 s instead of 10 s, and its 1.7 s delay would be used up by the ten
// idle seconds.
TEST(FrameStepper, ATapAfterAnIdleSleepHappensAtThePresent) {
  World world;
  Element* e = world.CreateElement("Button");
  e->AddComponent<Button>();
  auto& c = e->AddComponent<DelayOnTap>();
  FrameStepper loop(100.0);  // wall clock, in seconds
  loop.Pass(world, 100.0 + kFrameSeconds, {});

  // Ten seconds idle with nothing pending, then a tap arrives.
  double wall = 110.0;
  loop.Pass(world, wall, [&] {
    world.input().Click(*e);
    world.Settle();
  });
  EXPECT_NEAR(c.tappedAt, world.clock().time(), 1e-9) << "the tap sees the present clock";
  EXPECT_NEAR(world.clock().realTime(), 10.0, 1e-6);
  double ranAtWall = -1;
  // The limit of 130 ends the loop if the call never runs; ranAt then stays -1 and the checks
  // below fail.
  while (c.ranAt < 0 && wall < 130) {
    wall += kFrameSeconds;
    loop.Pass(world, wall, {});
    if (c.ranAt >= 0) ranAtWall = wall;
  }
  EXPECT_NEAR(c.ranAt - c.tappedAt, 1.7, 1e-6);
  EXPECT_GE(ranAtWall, 111.7 - 1e-6) << "falls due 1.7 s of wall time after the tap";
  // The call runs in the first pass at or after its due time, 110 + 1.7 = 111.7, so it is less
  // than one frame late.
  EXPECT_LT(ranAtWall, 111.7 + kFrameSeconds);
}

// The smaller of the two ratios sets the scale and the spare room is halved into bars. For
// 1000x1000 the width decides: 1000/1920 makes the canvas 562.5 high, and half of the remaining
// 437.5 is 218.75, expected as the whole pixel 218. For 3000x1080 the bars are (3000 - 1920) / 2 =
// 540 wide.
TEST(Letterbox, MapsOutputPixelsToTheDesignCanvas) {
  struct Case {
    int w, h;
    float scale, offX, offY;
  } cases[] = {{1920, 1080, 1, 0, 0},
               {1280, 720, 2.0f / 3, 0, 0},
               {1000, 1000, 1000.0f / 1920, 0, 218},
               {3000, 1080, 1, 540, 0}};
  for (auto& c : cases) {
    Letterbox lb = Letterbox::Fit(c.w, c.h);
    EXPECT_FLOAT_EQ(lb.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(lb.offsetX, c.offX) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(lb.offsetY, c.offY) << c.w << "x" << c.h;
    Vec2 corner = lb.ToDesign(lb.ToOutput({1920, 1080}));
    EXPECT_NEAR(corner.x, 1920, 1e-3);
    EXPECT_NEAR(corner.y, 1080, 1e-3);
    // Two pixels up and left of the canvas corner; where there are no bars this is (-2, -2),
    // outside the output itself.
    EXPECT_FALSE(lb.InsideCanvas(lb.ToDesign({lb.offsetX - 2, lb.offsetY - 2}))) << "a click on a bar hits nothing";
  }
}

#if defined(OVR_HAVE_SDL)
TEST(RunWindow, WithoutADisplayExitsAtOnceSayingHowToRunHeadless) {
  // SDL_VIDEODRIVER goes too, since it could name a driver that needs no display. The variables
  // stay unset for the rest of the process.
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(var);
  World world;
  testing::internal::CaptureStderr();
  int status = RunWindow(world, Options{});
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
}
#endif

}  // namespace
}  // namespace ovr::test
