// Buttons held down: the pressed state and candyAnim's flag follow the
// pointer, and unscaled time runs while the game is paused.
#include <gtest/gtest.h>

#include "app/pointer_input.h"
#include "kitchen/input/pressed_look.h"
#include "kitchen/input/real_time.h"
#include "kitchen/tutorial/candy_anim.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr::test {
namespace {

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
  auto flag = [&] { return b->GetComponent<Animator>()->GetBool(PressedLook::kFlag); };

  pointer.Press({210, 190});
  world.Step(0.016);
  EXPECT_TRUE(button.pressed());
  EXPECT_TRUE(flag());
  EXPECT_FLOAT_EQ(b->localScale().x, PressedLook::kPressedScale);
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

TEST(RealTime, RunsWhileTheGameTimeIsFrozen) {
  World world;
  world.clock().setTimeScale(0);
  world.Step(0.05);
  world.Step(0.05);
  EXPECT_NEAR(RealTime::time(), 0.1f, 1e-6);
  EXPECT_NEAR(RealTime::deltaTime(), 0.05f, 1e-6);
  EXPECT_EQ(world.clock().time(), 0);
}

}  // namespace
}  // namespace ovr::test
