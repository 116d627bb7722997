// Patience, blinking and the hint bars.
#include <gmock/gmock.h>

#include "unit/support/level_fixture.h"

namespace ovr::test_support {
namespace {

using ::testing::HasSubstr;

std::string FaceOf(Element* customer) { return customer->FindChild("Face")->GetComponent<Image>()->sprite(); }

class PatienceTest : public LevelFixture {};

TEST_F(PatienceTest, PausingFreezesPatienceAndBlinkingAndResumingContinues) {
  Enter(2, 2);
  Play();
  Advance(5.05, 60);  // tick 34 ran at 5.0 s
  const float fill = gp->rightCustomerTimer->fillAmount();
  ASSERT_LT(fill, 1.0f);
  const std::string face = FaceOf(Customer(0));
  world.clock().setTimeScale(0);
  for (int i = 0; i < 600; ++i) world.Step(1.0 / 60);
  EXPECT_EQ(gp->rightCustomerTimer->fillAmount(), fill);
  EXPECT_EQ(FaceOf(Customer(0)), face);
  EXPECT_FALSE(gm->middleWindowEngaged);  // the middle arrival (due at 6 s) waits too
  world.clock().setTimeScale(1);
  Advance(0.1, 60);
  EXPECT_EQ(gp->rightCustomerTimer->fillAmount(), fill - 0.002f);
  Advance(0.9, 60);
  EXPECT_TRUE(gm->middleWindowEngaged);
}

// Eyes open 2 s, closed 0.2 s, from 2 s after the walk-in starts.
TEST_F(PatienceTest, CustomersBlinkWithTheirOwnLook) {
  Enter(2, 2);
  Play();
  const std::pair<double, const char*> frames[] = {{1.95, "open"}, {2.05, "closed"}, {2.25, "open"},
                                                   {4.15, "open"}, {4.25, "closed"}, {4.45, "open"},
                                                   {6.35, "open"}, {6.45, "closed"}, {6.65, "open"}};
  double t = 0;
  for (auto [at, eyes] : frames) {
    Advance(at - t, 144);
    t = at;
    EXPECT_EQ(FaceOf(Customer(0)), std::string("char1_face_") + eyes) << "at " << at << " s";
  }
  // The middle customer (look two, from 6 s) blinks on its own schedule.
  Advance(8.1 - t, 144);
  EXPECT_EQ(FaceOf(Customer(1)), "char2_face_closed");
  EXPECT_EQ(FaceOf(Customer(0)), "char1_face_open");

  // An angry face turns back to open eyes and stays so for 3 s.
  Element* face = Customer(0)->FindChild("Face");
  face->GetComponent<Image>()->setSprite("char1_face_angry");
  ASSERT_TRUE(gp->CallOperation("C_one_EyesBlinkCharacterOne"));
  EXPECT_EQ(FaceOf(Customer(0)), "char1_face_open");
  Advance(2.9, 144);
  EXPECT_EQ(FaceOf(Customer(0)), "char1_face_open");
  Advance(0.2, 144);
  EXPECT_EQ(FaceOf(Customer(0)), "char1_face_closed");

  // Another look on the face ends this look's loop; the other window's loop runs on.
  face->GetComponent<Image>()->setSprite("char3_face_open");
  ASSERT_TRUE(gp->CallOperation("C_one_EyesBlinkCharacterOne"));
  EXPECT_FALSE(gp->HasPendingCall("C_one_EyesBlinkCharacterOne"));
  EXPECT_EQ(FaceOf(Customer(0)), "char3_face_open");
  EXPECT_TRUE(gp->HasPendingCall("C_two_EyesBlinkCharacterTwo"));
}

TEST_F(PatienceTest, OneHintBarIsOpenAtATime) {
  Enter(2, 2);
  Play();
  Advance(7.5, 60);  // both customers have walked in
  gp->ShowMidPizzaHint(4);
  EXPECT_TRUE(gp->midHintBar->activeFlag());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(gp->midHint[i]->activeFlag(), i == 3);
  gp->ShowRightPizzaHint(2);
  EXPECT_FALSE(gp->midHintBar->activeFlag());
  EXPECT_TRUE(gp->rightHintBar->activeFlag());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(gp->rightHint[i]->activeFlag(), i == 1);
  Advance(0.5, 60);
  EXPECT_EQ(gp->rightHintBar->localScale(), (Vec3{1, 1, 1}));  // popped open

  gp->ShowLeftPizzaHint(9);  // no such hint: logged, nothing changes
  EXPECT_THAT(world.log().TakeRecent(), ::testing::Contains(HasSubstr("hint 9 does not exist")));
  EXPECT_TRUE(gp->rightHintBar->activeFlag());
  gp->ShowLeftPizzaHint(0);
  EXPECT_FALSE(gp->leftHintBar->activeFlag());

  // Tapping the ordered item on the middle card opens the hint for that item.
  Element* item = Props(1)->typeOne_FirstItemSelected.get();
  ASSERT_TRUE(item->GetComponent<Button>()->Click());
  EXPECT_TRUE(gp->midHintBar->activeFlag());
  EXPECT_FALSE(gp->rightHintBar->activeFlag());
  EXPECT_TRUE(gp->midHint[item->siblingIndex()]->activeFlag());
}

}  // namespace
}  // namespace ovr::test_support
