// Tweens, fills, animator flags, clips, audio sources and the tap hit test.
#include "platform/ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/input.h"
#include "platform/large_text_box.h"
#include "platform/setting_keys.h"
#include "platform/tween.h"
#include "platform/world.h"
#include "unit/support/outcome_check.h"

namespace ovr {
namespace {

// Advances `seconds` in steps no longer than the world's frame-time bound.
void StepFor(World& w, double seconds) {
  // The small threshold absorbs rounding left by repeated subtraction, so a residue near zero
  // doesn't cause an extra step. For 0.125 s the steps are 0.05, 0.05 and 0.025.
  while (seconds > 1e-9) {
    const double d = std::min(seconds, 0.05);
    w.Step(d);
    seconds -= d;
  }
}

// Reversing continues from the current position instead of jumping to an end: 0.25 s of a 1 s
// linear tween reaches 25, then 0.125 s backwards takes it down to 12.5. Each end has its own
// callback, and the counters show that it fires once per arrival.
TEST(Tween, RestartForwardBackwardAndEndNotifications) {
  World w;
  Element* e = w.CreateElement("Panel");
  auto& t = e->AddComponent<TweenPosition>();
  t.from = {0, 0, 0};
  t.to = {100, 0, 0};
  t.duration = 1.0f;
  t.ease = Ease::Linear;
  int done = 0, rewound = 0;
  t.OnComplete([&] { ++done; });
  t.OnRewound([&] { ++rewound; });
  w.Step(0);
  t.Restart();
  EXPECT_TRUE(w.IsAnimating());
  StepFor(w, 0.25);
  EXPECT_FLOAT_EQ(e->localPosition().x, 25);
  t.PlayBackwards();
  StepFor(w, 0.125);
  EXPECT_FLOAT_EQ(e->localPosition().x, 12.5f);
  t.PlayForward();
  // From 12.5 the tween needs 0.875 s more, and ten steps of 0.1 ask for 1 s. The surplus checks
  // that the position stays at 100 and that completion isn't reported again.
  for (int i = 0; i < 10; ++i) w.Step(0.1);
  EXPECT_FLOAT_EQ(e->localPosition().x, 100);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(w.IsAnimating());
  t.PlayBackwards();
  // Twice the duration, so the tween reaches its start with time left over and must hold there at
  // 0.
  StepFor(w, 2);
  EXPECT_FLOAT_EQ(e->localPosition().x, 0);
  EXPECT_EQ(rewound, 1);
}

// With the setting on, the same tween shows its target position at once and animates alpha
// instead. Timing and callbacks stay those of the slide, so code waiting for the end needs no
// special case.
TEST(Tween, ReducedMotionFadesInPlaceAndEndsOnTime) {
  World w;
  ASSERT_TRUE(test::Done(w.settings().Set(setting::kReduceMotion, setting::kOn)));
  Element* e = w.CreateElement("Panel");
  Element* label = w.CreateElement("Label");
  label->SetParent(e);
  auto& t = e->AddComponent<TweenPosition>();
  t.from = {0, -800, 0};
  t.to = {0, 0, 0};
  t.duration = 0.5f;
  t.ease = Ease::OutBack;  // the fade follows the clock, not the overshooting ease
  int done = 0, rewound = 0;
  t.OnComplete([&] { ++done; });
  t.OnRewound([&] { ++rewound; });
  w.Step(0);
  t.Restart();
  // 0.1 s of 0.5 s is a fifth of the way, hence alpha 0.2 on the panel and, through its parent, on
  // the label.
  StepFor(w, 0.1);
  EXPECT_FLOAT_EQ(e->localPosition().y, 0) << "no slide: already in place";
  EXPECT_NEAR(e->alpha(), 0.2f, 1e-4);
  EXPECT_NEAR(label->worldAlpha(), 0.2f, 1e-4) << "the fade covers what the panel holds";
  // This brings the total to 0.4 s, still short of the 0.5 s duration, so completion must not have
  // fired yet.
  StepFor(w, 0.3);
  EXPECT_EQ(done, 0) << "the end keeps its time";
  StepFor(w, 0.1);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(e->alpha(), 1);
  t.PlayBackwards();
  // Backwards, the fade runs down from 1: 0.125 s of 0.5 s is a quarter, leaving 0.75.
  StepFor(w, 0.125);
  EXPECT_FLOAT_EQ(e->localPosition().y, 0) << "fades out where it stands";
  EXPECT_NEAR(e->alpha(), 0.75f, 1e-4);
  // The remaining 0.375 s completes the rewind. At that moment the position jumps to the start and
  // alpha returns to 1, so a later user of the element doesn't inherit a faded state.
  StepFor(w, 0.375);
  EXPECT_EQ(rewound, 1);
  EXPECT_FLOAT_EQ(e->localPosition().y, -800) << "back where the slide would leave it";
  EXPECT_FLOAT_EQ(e->alpha(), 1) << "nothing left transparent once still";
}

// The fade-out look holds the element at its start, lowers alpha, then puts it at the target with
// alpha 1 when the time is up. Both runs must end in the same state.
TEST(Tween, ReducedMotionDepartureFadesOutWhereItStoodAndDefaultSlides) {
  for (bool reduced : {true, false}) {
    SCOPED_TRACE(reduced ? "reduce_motion on" : "default");
    World w;
    if (reduced) {
      ASSERT_TRUE(test::Done(w.settings().Set(setting::kReduceMotion, setting::kOn)));
    }
    Element* e = w.CreateElement("Customer");
    auto& t = e->AddComponent<TweenPosition>();
    t.from = {0, 0, 0};
    t.to = {500, 0, 0};
    t.duration = 1.0f;
    t.ease = Ease::Linear;
    // Set in both runs, which shows that the look has no effect unless the setting is on.
    t.reducedMotion = ReducedMotionLook::FadeOut;
    w.Step(0);
    t.Restart();
    StepFor(w, 0.25);
    // At a quarter of the time the slide has covered 125 of 500, while the reduced run hasn't
    // moved and has lost a quarter of its alpha.
    EXPECT_FLOAT_EQ(e->localPosition().x, reduced ? 0 : 125);
    EXPECT_NEAR(e->alpha(), reduced ? 0.75f : 1.0f, 1e-4);
    StepFor(w, 0.75);
    EXPECT_FLOAT_EQ(e->localPosition().x, 500);
    EXPECT_FLOAT_EQ(e->alpha(), 1);
  }
}

TEST(Tween, GameTimeTweenFreezesAtScaleZeroRealTimeTweenDoesNot) {
  World w;
  auto& game = w.CreateElement("G")->AddComponent<TweenScale>();
  auto& real = w.CreateElement("R")->AddComponent<TweenScale>();
  // The two components are reached through their base class because a braced loop list needs one
  // element type.
  for (Tween* t : {static_cast<Tween*>(&game), static_cast<Tween*>(&real)}) {
    t->duration = 1;
    t->ease = Ease::Linear;
  }
  // The target scale is left at its default, so the 0.5 expected halfway also relies on that
  // default being 1.
  game.from = real.from = {0, 0, 0};
  real.useRealTime = true;
  w.Step(0);
  game.Restart();
  real.Restart();
  // The scale drops to zero after both tweens were started, so this covers freezing a running
  // tween, not refusing to start one.
  w.clock().setTimeScale(0);
  StepFor(w, 0.5);
  EXPECT_FLOAT_EQ(game.element().localScale().x, 0);
  EXPECT_FLOAT_EQ(real.element().localScale().x, 0.5f);
}

TEST(Ui, FillIsClampedOnEveryWrite) {
  World w;
  auto& img = w.CreateElement("Bar")->AddComponent<Image>();
  struct Case {
    float in, out;
  } cases[] = {{0.5f, 0.5f}, {1.02f, 1.0f}, {-0.02f, 0.0f}, {1e9f, 1.0f}, {0.0f, 0.0f}};
  for (auto c : cases) {
    img.setFillAmount(c.in);
    EXPECT_EQ(img.fillAmount(), c.out) << c.in;
  }
  // 52 steps of 0.02 from 0 reach exactly 1 thanks to clamping.
  img.setFillAmount(0);
  int steps = 0;
  // The limit of 100 ends the loop if the fill never equals 1 exactly, so a lost clamp shows up as
  // a failed check instead of a hang.
  while (img.fillAmount() != 1.0f && steps < 100) {
    img.setFillAmount(img.fillAmount() + 0.02f);
    ++steps;
  }
  EXPECT_EQ(img.fillAmount(), 1.0f);
  EXPECT_LE(steps, 52);
}

// Rebind puts the declared default back without going through the change callback: the flag
// returns to true, yet the list holds just the one explicit change to false. Listeners that mirror
// flags therefore need the rebind callback too.
TEST(Ui, AnimatorFlagsNotifyChangesAndRebindRestoresDefaults) {
  World w;
  auto& a = w.CreateElement("Oven")->AddComponent<Animator>();
  a.DeclareBool("Open", true);
  std::vector<std::pair<std::string, bool>> seen;
  int rebinds = 0;
  a.OnChanged([&](const std::string& n, bool v) { seen.emplace_back(n, v); });
  a.OnRebind([&] { ++rebinds; });
  a.SetBool("Open", true);  // no change, no notification
  a.SetBool("Open", false);
  EXPECT_FALSE(a.GetBool("Open"));
  a.Rebind();
  EXPECT_TRUE(a.GetBool("Open"));
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"Open", false}}));
  EXPECT_EQ(rebinds, 1);
}

TEST(Ui, AnimationClipRunsOverItsLength) {
  World w;
  Element* e = w.CreateElement("Place");
  auto& anim = e->AddComponent<Animation>();
  // Starts outside the 0 to 1 range that the clip passes, so a callback that never ran can't look
  // like a valid value.
  float last = -1;
  anim.AddClip("Slice", {0.5f, [&](Element&, float t) { last = t; }});
  w.Step(0);
  EXPECT_FALSE(anim.Play("Nope"));
  EXPECT_TRUE(anim.Play("Slice"));
  // The callback receives progress as a fraction of the clip's length, not seconds: 0.25 s of 0.5
  // s gives 0.5.
  StepFor(w, 0.25);
  EXPECT_FLOAT_EQ(last, 0.5f);
  // Runs 0.25 s past the end. The last value must be exactly 1, not 1.5, and the clip must stop by
  // itself.
  StepFor(w, 0.5);
  EXPECT_FLOAT_EQ(last, 1.0f);
  EXPECT_FALSE(anim.isPlaying());
}

TEST(Audio, ThePlayedRecordIsBoundedAndOnlyKeptWhenAsked) {
  NullAudioBackend audio;
  const int src = audio.CreateSource();
  // Ten more than the record holds, so clip0 to clip9 are dropped and clip10 becomes the first
  // entry.
  const std::size_t n = AudioBackend::kMaxPlayed + 10;
  for (std::size_t i = 0; i < n; ++i) audio.PlayOneShot(src, "clip" + std::to_string(i), 1, false);
  std::vector<std::string> played = audio.TakePlayed();
  ASSERT_EQ(played.size(), AudioBackend::kMaxPlayed) << "the oldest go first";
  EXPECT_EQ(played.front(), "clip10");
  EXPECT_EQ(played.back(), "clip" + std::to_string(n - 1));

  audio.setRecording(false);  // a window run: nothing reads the record
  audio.Play(src, "music", true, 1, false);
  EXPECT_TRUE(audio.TakePlayed().empty());
  audio.setRecording(true);
  audio.Play(src, "music", true, 1, false);
  EXPECT_EQ(audio.TakePlayed(), (std::vector<std::string>{"music"}));
}

TEST(Audio, VolumeClampedMuteSilencesAndBackendRecords) {
  World w;
  auto& src = w.CreateElement("Sound")->AddComponent<AudioSource>();
  src.setVolume(1.5f);
  EXPECT_EQ(src.volume(), 1.0f);
  src.setVolume(-1);
  EXPECT_EQ(src.volume(), 0.0f);
  src.setClip("menuMusic");
  src.Play();
  EXPECT_TRUE(src.isPlaying());
  // The one-shot played while muted must not reach the record at all, so it is missing from the
  // list below even after unmuting.
  src.setMute(true);
  src.PlayOneShot("Tap");
  src.setMute(false);
  src.PlayOneShot("click");
  src.Stop();
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(w.audio().TakePlayed(), (std::vector<std::string>{"menuMusic", "click"}));
  // Taking the record also empties it, so a second call finds nothing.
  EXPECT_TRUE(w.audio().TakePlayed().empty());
}

struct HitTest : ::testing::Test {
  World w;
  int lowClicks = 0, highClicks = 0;
  // The button's box is centred on its position. The listener keeps the counter's address, so the
  // counter must outlive any click; the fixture's members do.
  Element* MakeButton(const char* name, Vec3 pos, int order, int* counter) {
    Element* e = w.CreateElement(name);
    e->setLocalPosition(pos);
    e->setSize({200, 100});
    e->AddComponent<SpriteRenderer>().setSortingOrder(order);
    e->AddComponent<Button>().AddListener([counter] { ++*counter; });
    return e;
  }
};

TEST_F(HitTest, TopmostByDrawOrderThenTreeOrderTakesTheTap) {
  Element* high = MakeButton("High", {100, 100, 0}, 5, &highClicks);
  Element* low = MakeButton("Low", {100, 100, 0}, 0, &lowClicks);  // later in tree, lower order
  EXPECT_EQ(w.input().Tap({100, 100}), high);
  EXPECT_EQ(highClicks, 1);
  high->GetComponent<Button>()->setInteractable(false);
  // A non-interactable button still sits on top and swallows the tap.
  EXPECT_EQ(w.input().Tap({100, 100}), high);
  EXPECT_EQ(lowClicks, 0);
  // Unlike a button that can't be pressed, a hidden one leaves the hit test, so the tap falls
  // through to the one beneath. The point is 50 and 20 away from the centre, inside the half size
  // of 100 by 50.
  high->SetActive(false);
  EXPECT_EQ(w.input().Tap({150, 120}), low);
  EXPECT_EQ(lowClicks, 1);
  EXPECT_EQ(w.input().Tap({500, 500}), nullptr);
  low->GetComponent<Button>()->setEnabled(false);
  EXPECT_FALSE(w.input().Click(*low));
}

TEST_F(HitTest, OrderIsKeptUntilTheTreeChanges) {
  Element* a = MakeButton("A", {100, 100, 0}, 1, &highClicks);
  Element* b = MakeButton("B", {100, 100, 0}, 0, &lowClicks);
  Element* c = nullptr;
  // The expected element is held through a pointer to the variable because the third button
  // doesn't exist yet when this table is built; its value is read at check time.
  struct Step {
    const char* what;
    std::function<void()> change;
    bool rebuilds;
    Element** expected;
  } steps[] = {
      {"first tap builds the order", [] {}, true, &a},
      {"nothing changed", [] {}, false, &a},
      {"a move is read live",
       [&] {
         a->setLocalPosition({600, 600, 0});
       },
       false, &b},
      {"moved back",
       [&] {
         a->setLocalPosition({100, 100, 0});
       },
       false, &a},
      {"sorting order", [&] { b->GetComponent<SpriteRenderer>()->setSortingOrder(2); }, true, &b},
      {"sibling order among equals",
       [&] {
         // Both buttons now have order 2, so the tree decides: moving A behind B in sibling order
         // makes it the later one, which wins. Two changes before one tap still cost a single
         // rebuild.
         a->GetComponent<SpriteRenderer>()->setSortingOrder(2);
         a->SetSiblingIndex(5);
       },
       true, &a},
      {"hidden", [&] { a->SetActive(false); }, true, &b},
      {"shown", [&] { a->SetActive(true); }, true, &a},
      {"renderer disabled: order falls back to the canvas",
       [&] { a->GetComponent<SpriteRenderer>()->setEnabled(false); }, true, &b},
      {"a new button on top",
       [&] {
         c = MakeButton("C", {100, 100, 0}, 9, &highClicks);
       },
       true, &c},
      {"destroyed",
       [&] {
         // C isn't read after this. B wins because A's renderer is still disabled from an earlier
         // step.
         w.Destroy(c);
         w.Step(0.01);
       },
       true, &b},
  };
  // The steps share one world and build on each other, so reordering or removing one changes what
  // later ones expect.
  for (auto& st : steps) {
    st.change();
    // Read after the change, so the rebuild must happen inside the hit test itself, not at the
    // moment of the change.
    uint64_t before = w.input().orderBuilds();
    EXPECT_EQ(w.input().HitTest({100, 100}), *st.expected) << st.what;
    EXPECT_EQ(w.input().orderBuilds() - before, st.rebuilds ? 1u : 0u) << st.what;
  }
}

TEST_F(HitTest, ImageTapTargetBlocksButtonsBeneathAndTapsBubbleToParentButton) {
  MakeButton("Under", {100, 100, 0}, 0, &lowClicks);
  Element* canvas = w.CreateElement("Dialog");
  canvas->AddComponent<Canvas>().setSortingOrder(10);
  Element* backdrop = w.CreateElement("Backdrop", canvas);
  backdrop->setSize({1920, 1080});
  // Centred here, the image covers 0 to 1920 by 0 to 1080, so it includes the button at 100, 100.
  backdrop->setLocalPosition({960, 540, 0});
  backdrop->AddComponent<Image>();
  EXPECT_EQ(w.input().Tap({100, 100}), backdrop);
  EXPECT_EQ(lowClicks, 0);
  Element* btn = w.CreateElement("Ok", canvas);
  btn->setLocalPosition({960, 540, 0});
  btn->setSize({300, 120});
  btn->AddComponent<Button>().AddListener([&] { ++highClicks; });
  Element* label = w.CreateElement("Icon", btn);
  label->setSize({100, 100});
  label->AddComponent<Image>();
  // The tap reports the element that was hit, while the click goes to the button above it in the
  // tree.
  EXPECT_EQ(w.input().Tap({960, 540}), label);
  EXPECT_EQ(highClicks, 1);
}

// A box follows the text size both ways, also while hidden, and the normal
// geometry stays the one it was built with.
TEST(LargeTextBox, FollowsTheTextSizeSettingBothWays) {
  World w;
  Element* panel = w.CreateElement("Panel");
  Element* label = w.CreateElement("Label", panel);
  label->setSize({300, 50});
  label->setLocalPosition({10, 20, 0});
  AtLargeText(label, {400, 120}, {10, 40, 0});
  EXPECT_EQ(label->size(), (Vec2{300, 50}));  // built at normal text: untouched

  ASSERT_TRUE(test::Done(w.settings().Set(setting::kTextSize, "large")));
  w.Step(0.1);
  EXPECT_EQ(label->size(), (Vec2{400, 120}));
  EXPECT_EQ(label->localPosition(), (Vec3{10, 40, 0}));

  // The label is hidden through its parent, and the switch back must still reach it.
  panel->SetActive(false);
  ASSERT_TRUE(test::Done(w.settings().Set(setting::kTextSize, "normal")));
  w.Step(0.1);
  EXPECT_EQ(label->size(), (Vec2{300, 50}));
  EXPECT_EQ(label->localPosition(), (Vec3{10, 20, 0}));

  // Built while large: the size it was built with is still the normal one.
  ASSERT_TRUE(test::Done(w.settings().Set(setting::kTextSize, "large")));
  w.Step(0.1);
  Element* button = w.CreateElement("Button");
  button->setSize({220, 110});
  AtLargeText(button, {300, 110});
  EXPECT_EQ(button->size(), (Vec2{300, 110}));
  // The button is 300 wide at this point. Taking the current size as the normal one here would
  // bring it back to 300 instead of 220.
  button->GetComponent<LargeTextBox>()->Set({320, 110});  // set again: the normal size is kept
  ASSERT_TRUE(test::Done(w.settings().Set(setting::kTextSize, "normal")));
  w.Step(0.1);
  EXPECT_EQ(button->size(), (Vec2{220, 110}));
}

}  // namespace
}  // namespace ovr
