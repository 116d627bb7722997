// Buttons held down: the pressed state and candyAnim's flag follow the
// pointer, and unscaled time runs while the game is paused.
#include <gtest/gtest.h>

#include "app/pointer_input.h"
#include "kitchen/input/pressed_look.h"
#include "platform/real_time.h"
#include "kitchen/tutorial/candy_anim.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr::test {
namespace {

// Drives one button through a press and release, then a press while it is not interactable. It
// checks the button's state, the animator flag and the scale together, so they can't drift apart.
TEST(PressedState, FollowsThePointerDownAndUpWhereverItIsLetGo) {
  World world;
  Element* b = world.CreateElement("Dough");
  b->setLocalPosition({200, 200, 0});
  b->setSize({120, 120});
  b->AddComponent<Image>().setRaycastTarget(true);
  auto& button = b->AddComponent<Button>();
  b->AddComponent<Animator>().DeclareBool(PressedLook::kFlag, false);
  b->AddComponent<candyAnim>();
  b->AddComponent<PressedLook>();
  world.Settle();
  PointerInput pointer(world);
  // Looks the flag up anew on each call, so every check sees its current value.
  auto flag = [&] { return b->GetComponent<Animator>()->GetBool(PressedLook::kFlag); };

  pointer.Press({210, 190});
  world.Step(0.016);
  EXPECT_TRUE(button.pressed());
  EXPECT_TRUE(flag());
  EXPECT_FLOAT_EQ(b->localScale().x, PressedLook::kPressedScale);
  // Moves far outside the button's 140 to 260 span before letting go, so the release has to clear
  // the hold without landing on the button.
  pointer.Move({900, 900});
  pointer.Release({900, 900});  // let go off the button: no tap, but no longer held
  world.Step(0.016);
  EXPECT_FALSE(button.pressed());
  EXPECT_FALSE(flag());
  EXPECT_FLOAT_EQ(b->localScale().x, 1.0f);

  button.setInteractable(false);
  pointer.Press({200, 200});
  EXPECT_FALSE(button.pressed()) << "a button that can't be clicked is not pressed";
  pointer.Cancel();
  EXPECT_FALSE(flag());
}

TEST(PressedState, ATapNearTheEdgeCountsThoughThePressedLookShrankTheButton) {
  World world;
  Element* b = world.CreateElement("Dough");
  b->setLocalPosition({200, 200, 0});
  // Centred on 200 with half-width 60; pressed, the half-width is 54. A press at 257 therefore
  // starts inside and ends up outside once the button shrinks.
  b->setSize({120, 120});  // 260 is its right edge; pressed, 254
  b->AddComponent<Image>().setRaycastTarget(true);
  int taps = 0;
  b->AddComponent<Button>().AddListener([&] { ++taps; });
  b->AddComponent<Animator>().DeclareBool(PressedLook::kFlag, false);
  b->AddComponent<candyAnim>();
  b->AddComponent<PressedLook>();
  Element* cover = world.CreateElement("Cover");  // drawn over the button when shown
  cover->setLocalPosition({200, 200, 0});
  cover->setSize({400, 400});
  cover->AddComponent<Image>().setRaycastTarget(true);
  // Hidden at first so the first two presses reach the button.
  cover->SetActive(false);
  world.Settle();
  PointerInput pointer(world);

  pointer.Press({257, 200});
  world.Step(0.016);
  // Stops the test if the button hasn't shrunk, since 257 would then still be inside and the tap
  // would prove nothing.
  ASSERT_LT(b->localScale().x, 1.0f);
  pointer.Release({257, 200});
  EXPECT_EQ(taps, 1) << "let go where it was pressed";

  pointer.Press({257, 200});
  world.Step(0.016);
  // One unit beyond the slop; taps stays at 1 from the first release.
  pointer.Release({257 + PointerInput::kDragSlop + 1, 200});
  EXPECT_EQ(taps, 1) << "let go further away, off the button";

  pointer.Press({257, 200});
  world.Step(0.016);
  // The cover spans 0 to 400, so it includes 257. The release point matches the first case,
  // leaving the cover as the only difference.
  cover->SetActive(true);
  pointer.Release({257, 200});
  EXPECT_EQ(taps, 1) << "something came over it";
}

TEST(RealTime, RunsWhileTheGameTimeIsFrozen) {
  World world;
  world.clock().setTimeScale(0);
  world.Step(0.05);
  world.Step(0.05);
  // The total is 0.05 + 0.05, while deltaTime holds just the last step. Time from earlier tests
  // must not leak into it.
  EXPECT_NEAR(RealTime::time(), 0.1f, 1e-6);
  EXPECT_NEAR(RealTime::deltaTime(), 0.05f, 1e-6);
  EXPECT_EQ(world.clock().time(), 0);
}

}  // namespace
}  // namespace ovr::test
