// Customers at the windows: looks, the tutorial's single window, the end of
// a short level, the arrival queue wiring and the extra customer.
#include <gmock/gmock.h>

#include "kitchen/recipe_order.h"
#include "unit/support/level_fixture.h"

namespace ovr::test_support {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string SpriteOf(Element* e) { return e->GetComponent<Image>()->sprite(); }

class CustomersTest : public LevelFixture {
 protected:
  void ExpectLook(int w, int look) {
    const std::string c = "char" + std::to_string(look);
    Element* e = Customer(w);
    EXPECT_EQ(SpriteOf(e), c + "_body") << "window " << w;
    EXPECT_EQ(SpriteOf(e->FindChild("Face")), c + "_face_open");
    EXPECT_EQ(SpriteOf(e->FindChild("Angry")), c + "_face_angry");
    EXPECT_EQ(SpriteOf(e->FindChild("Smile")), c + "_face_smile");
    EXPECT_FALSE(e->FindChild("Angry")->activeFlag());
    EXPECT_FALSE(e->FindChild("Smile")->activeFlag());
  }
  // Shown children of a container, by position.
  static std::vector<int> Shown(const Handle<Element>& container) {
    std::vector<int> out;
    for (std::size_t i = 0; i < container->childCount(); ++i)
      if (container->GetChild(i)->activeFlag()) out.push_back(static_cast<int>(i));
    return out;
  }
};

// Looks come in one cycle over all windows; a cleared window is refilled
// 1.2 s later by the next look; the seventh arrival wears look one again.
TEST_F(CustomersTest, LooksComeInTurnAndAClearedWindowIsRefilled) {
  Enter(5, 9);
  Play();
  Advance(8.5, 60);
  ExpectLook(0, 1);
  ExpectLook(1, 2);
  ExpectLook(2, 3);
  for (int look : {4, 5, 6, 1}) {
    CustomerProperties* props = Props(0);
    ASSERT_TRUE(props->typeOne_FirstItemSelected);
    gp->ResetCustomer(Customer(0));
    EXPECT_FALSE(props->typeOne_FirstItemSelected);
    EXPECT_TRUE(Shown(props->typeOne_FirstItem).empty());
    EXPECT_EQ(props->recipeValue, 0);
    EXPECT_FALSE(gp->rightCustomerTimer->element().parent()->activeFlag());
    EXPECT_EQ(gp->rightCustomerTimer->fillAmount(), 1.0f);
    EXPECT_TRUE(gm->rightWindowEngaged);  // held until the refill
    Advance(1.1, 60);
    EXPECT_FALSE(props->typeOne_FirstItemSelected);
    Advance(0.2, 60);
    ExpectLook(0, look);
    ASSERT_EQ(Shown(props->typeOne_FirstItem).size(), 1u);
    EXPECT_EQ(props->typeOne_FirstItemSelected.get(),
              props->typeOne_FirstItem->GetChild(Shown(props->typeOne_FirstItem)[0]));
  }
  ExpectLook(1, 2);
  EXPECT_EQ(gp->customersServed->text(), "7");
}

TEST_F(CustomersTest, TheTutorialUsesTheRightWindowOnlyAndItsCustomerWaitsForever) {
  Enter(1, 3);
  Play();
  Advance(120, 30);
  EXPECT_FALSE(gm->middleWindowEngaged || gm->leftWindowEngaged);
  EXPECT_FALSE(gp->HasPendingCall("CustomerAppearenceAfterInterval") ||
               gp->HasPendingCall("CustomerAppearenceAfterInterval2"));
  EXPECT_EQ(gp->rightCustomerTimer->fillAmount(), 1.0f - 0.002f);  // one step, then it stands still
  EXPECT_FALSE(gp->HasPendingCall("RightCustomerProgressBar"));
  EXPECT_FALSE(Customer(0)->FindChild("Angry")->activeFlag());
  EXPECT_EQ(gp->customersServed->text(), "1");
  EXPECT_EQ(gp->inLevelServedCustomers, 3);
  EXPECT_EQ(Props(0)->typeOne_FirstItemSelected->name(), "ChickenPizza");
}

// One customer on a level with a middle window: the middle call finds
// nobody left to come, and the level ends once the right window is refilled.
TEST_F(CustomersTest, AShortLevelEndsWhenItsOnlyCustomerHasGone) {
  Enter(3, 1);
  Play();
  Advance(52.9, 30);
  EXPECT_FALSE(gm->middleWindowEngaged);
  EXPECT_THAT(world.log().TakeRecent(), ::testing::Not(::testing::Contains(HasSubstr("has come and gone"))));
  Advance(0.2, 30);  // the refill at 53.0 s finds every window free
  EXPECT_THAT(world.log().TakeRecent(), ::testing::Contains(HasSubstr("has come and gone")));
  EXPECT_EQ(gp->inLevelServedCustomers, 0);
}

// A customer joins the arrival queue when it has walked in and its card and
// bar show; it leaves the queue when it has walked away.
TEST_F(CustomersTest, TheArrivalQueueListsTheWaitingWindowsOldestFirst) {
  Enter(5, 8);
  Play();
  auto* queue = customerOrder::instance.get();
  ASSERT_NE(queue, nullptr);
  Advance(0.5, 60);
  EXPECT_THAT(queue->Order, ElementsAre(0, 0, 0));
  EXPECT_FALSE(gp->rightWindowRecipe->activeFlag());
  Advance(0.6, 60);
  EXPECT_THAT(queue->Order, ElementsAre(1, 0, 0));
  EXPECT_TRUE(gp->rightWindowRecipe->activeFlag());
  EXPECT_TRUE(gp->rightWindowRecipe->FindChild("Tick")->activeFlag());
  EXPECT_TRUE(gp->rightCustomerTimer->element().parent()->activeFlag());
  Advance(10 - 1.1, 60);
  EXPECT_THAT(queue->Order, ElementsAre(1, 2, 3));
  Advance(53.5 - 10, 60);  // the right customer left at 51.8 s
  EXPECT_THAT(queue->Order, ElementsAre(2, 3, 0));
  EXPECT_FALSE(gp->rightWindowRecipe->activeFlag());
  Advance(1.0, 60);  // and its successor has walked in
  EXPECT_THAT(queue->Order, ElementsAre(2, 3, 1));
  EXPECT_EQ(queue->counter, 3);
}

// The rewarded extra customer comes to the right window only and orders the
// newest drawable item, shown on the card and recorded alike.
TEST_F(CustomersTest, TheExtraCustomerOrdersTheNewestItemAtTheRightWindow) {
  struct Case {
    int level, range;
    const char* item;
    int value;
  };
  for (const Case& c : {Case{2, 3, "Leg", 5}, Case{7, 6, "VagitalPizza", 40}}) {
    SCOPED_TRACE(c.item);
    keys::RecipeRange.Set(store(), c.range);
    keys::unlockedLevels.Set(store(), 1);
    Enter(c.level, 1);
    Play();
    Advance(60, 30);  // the only customer has come and gone
    gp->isExtraCustomer = true;
    gp->totalCustomers->setText("2");
    gp->ResetCustomer(Customer(0));
    Advance(1.3, 30);
    EXPECT_EQ(gp->customersServed->text(), "2");
    CustomerProperties* props = Props(0);
    const int p = c.range - 1;
    if (c.level <= 5) {
      EXPECT_EQ(Shown(gp->c_One_TypeFirst_FirstItem), std::vector<int>{p});
      EXPECT_EQ(props->typeOne_FirstItemSelected->name(), c.item);
    } else {
      EXPECT_EQ(Shown(gp->c_One_TypeSecond_FirstItem), std::vector<int>{p});
      EXPECT_EQ(Shown(gp->c_One_TypeSecond_SecondItem), std::vector<int>{p});
      EXPECT_EQ(props->typeTwo_FirstItemSelected->name(), c.item);
      EXPECT_EQ(props->typeTwo_SecondItemSelected.get(), gp->c_One_TypeSecond_SecondItem->GetChild(p));
    }
    EXPECT_EQ(props->recipeValue, c.value);
    EXPECT_FALSE(gp->HasPendingCall("CustomerAppearenceAfterInterval") ||
                 gp->HasPendingCall("CustomerAppearenceAfterInterval2"));
    EXPECT_FALSE(gm->middleWindowEngaged || gm->leftWindowEngaged);
    world.Destroy(screen);
    world.Step(0);
  }
}

TEST_F(CustomersTest, ResetCustomerOfAnUnknownElementTouchesNoWindow) {
  Enter(2, 3);
  Play();
  Element* stranger = world.CreateElement("Stranger", screen);
  stranger->AddComponent<CustomerProperties>().recipeValue = 9;
  gp->ResetCustomer(stranger);
  EXPECT_EQ(stranger->GetComponent<CustomerProperties>()->recipeValue, 0);
  EXPECT_FALSE(gp->HasPendingCall("CallRandomCustomerOnRight") || gp->HasPendingCall("CallRandomCustomerOnMiddle") ||
               gp->HasPendingCall("CallRandomCustomerOnLeft"));
  gp->ResetCustomer(nullptr);  // logged, nothing else
  EXPECT_THAT(world.log().TakeRecent(), ::testing::Contains(HasSubstr("ResetCustomer without a customer")));
}

}  // namespace
}  // namespace ovr::test_support
