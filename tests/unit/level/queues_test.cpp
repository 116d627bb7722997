// The arrival queue and the plate queue: adding past the last slot and
// removing an id that is not queued leave the queue as it was.
#include <gmock/gmock.h>

#include "kitchen/recipe_order.h"
#include "level/customer_order.h"
#include "platform/world.h"

namespace ovr {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(QueuesTest, ArrivalQueueKeepsItsOrderAndRefusesBadRequests) {
  World world;
  auto& q = world.CreateElement("Queues")->AddComponent<customerOrder>();
  ASSERT_EQ(customerOrder::instance, &q);
  struct Step {
    bool add;
    int id;
    std::vector<int> slots;
    int counter;
  };
  const Step steps[] = {
      {true, 1, {1, 0, 0}, 1},  {true, 2, {1, 2, 0}, 2},  {true, 3, {1, 2, 3}, 3},
      {true, 2, {1, 2, 3}, 3},                             // full: nothing is written past the last slot
      {false, 2, {1, 3, 0}, 2}, {false, 7, {1, 3, 0}, 2},  // not queued: the head stays
      {false, 1, {3, 0, 0}, 1}, {false, 3, {0, 0, 0}, 0}, {false, 3, {0, 0, 0}, 0},
  };
  for (const Step& s : steps) {
    if (s.add)
      q.addCustomer(s.id);
    else
      q.DoneCustomer(s.id);
    EXPECT_THAT(q.Order, ElementsAreArray(s.slots)) << (s.add ? "add " : "done ") << s.id;
    EXPECT_EQ(q.counter, s.counter);
  }
  auto lines = world.log().TakeRecent();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.find("is full") != std::string::npos; }),
            1);
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.find("not queued") != std::string::npos; }), 2);
}

TEST(QueuesTest, PlateQueueHasSixSlotsAndResetKeepsTheCounter) {
  World world;
  Element* e = world.CreateElement("Queues");
  auto& q = e->AddComponent<RecipeOrder>();
  for (int id = 1; id <= 7; ++id) q.AddRecipe(id);
  EXPECT_THAT(q.Order, ElementsAre(1, 2, 3, 4, 5, 6));
  EXPECT_EQ(q.counter, 6);
  q.DoneRecipe(1);
  EXPECT_THAT(q.Order, ElementsAre(2, 3, 4, 5, 6, 0));
  q.reset();
  EXPECT_THAT(q.Order, ElementsAre(0, 0, 0, 0, 0, 0));
  EXPECT_EQ(q.counter, 5);
  world.Destroy(e);
  world.Step(0);
  EXPECT_EQ(RecipeOrder::instance, nullptr);
}

}  // namespace
}  // namespace ovr
