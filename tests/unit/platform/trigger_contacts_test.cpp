// Trigger contacts: a trigger collider tells its element's handlers when
// another element's collider comes to overlap it and when it leaves, and a
// PositionTrigger hears tagged contacts through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kitchen/tutorial/position_trigger.h"
#include "platform/collider.h"
#include "platform/world.h"

namespace ovr {
namespace {

// Checks the contacts that a trigger collider finds as the world steps and the calls they cause.
// ContactWorld holds a trigger zone of 100 by 100 centred at (500, 500) and an item of 40 by 40
// that starts away from it. A test moves the item with After, which steps the world once and hands
// back what Recorder, a handler on the zone, heard. The last test adds a PositionTrigger to the
// same zone, which turns contacts into delayed TriggerEnter calls.
class Recorder : public Component, public ITriggerHandler {
 public:
  std::vector<std::string> events;
  void OnTriggerEnter(const Element& other) override { events.push_back("enter " + other.name()); }
  void OnTriggerExit(const Element& other) override { events.push_back("exit " + other.name()); }
};

struct ContactWorld {
  // Must stay first: the members below are built in order, and Box creates their elements in this
  // world.
  World w;
  Element* zone = Box("Zone", {500, 500}, {100, 100});
  Collider2D& trigger = zone->AddComponent<Collider2D>();
  Recorder& seen = zone->AddComponent<Recorder>();
  Element* item = Box("Item", {800, 500}, {40, 40});
  Collider2D& itemCollider = item->AddComponent<Collider2D>();

  ContactWorld() {
    trigger.setTrigger(true);
    w.Step(0.016);
  }
  Element* Box(const std::string& name, Vec2 at, Vec2 size) {
    Element* e = w.CreateElement(name);
    e->setLocalPosition({at.x, at.y, 0});
    e->setSize(size);
    return e;
  }
  std::vector<std::string> After(Vec2 to) {
    item->setLocalPosition({to.x, to.y, 0});
    w.Step(0.016);
    auto out = seen.events;
    seen.events.clear();
    return out;
  }
  using Events = std::vector<std::string>;
};

TEST(TriggerContacts, EnterOnceWhileOverlappingExitWhenApart) {
  ContactWorld c;
  EXPECT_EQ(c.After({800, 500}), ContactWorld::Events{});
  EXPECT_EQ(c.After({560, 500}), ContactWorld::Events{"enter Item"});  // edges overlap by 10
  EXPECT_EQ(c.After({500, 500}), ContactWorld::Events{}) << "still inside: no second enter";
  // The item spans 550 to 590 and the zone ends at 550, so they share no area.
  EXPECT_EQ(c.After({570, 500}), ContactWorld::Events{"exit Item"}) << "edges only touch";
  EXPECT_EQ(c.After({500, 530}), ContactWorld::Events{"enter Item"});
}

TEST(TriggerContacts, AContactEndsWhenTheOtherColliderOrElementGoes) {
  ContactWorld c;
  ASSERT_EQ(c.After({500, 500}), ContactWorld::Events{"enter Item"});
  c.itemCollider.setEnabled(false);
  EXPECT_EQ(c.After({500, 500}), ContactWorld::Events{"exit Item"}) << "its collider switched off";
  c.itemCollider.setEnabled(true);
  EXPECT_EQ(c.After({500, 500}), ContactWorld::Events{"enter Item"});
  c.item->SetActive(false);
  EXPECT_EQ(c.After({500, 500}), ContactWorld::Events{"exit Item"}) << "hidden";
  c.item->SetActive(true);
  EXPECT_EQ(c.After({500, 500}), ContactWorld::Events{"enter Item"});
  c.w.Destroy(c.item);
  // After would write to the item, which is gone once the destroying step ends, so the world is
  // stepped directly.
  c.w.Step(0.016);
  c.w.Step(0.016);
  EXPECT_TRUE(c.seen.events.empty()) << "a destroyed element is dropped without a call on it";
  EXPECT_EQ(c.trigger.contactCount(), 0u);
}

TEST(TriggerContacts, OnlyTriggersCheckAndElementsWithoutACollidersAreNotSeen) {
  ContactWorld c;
  c.trigger.setTrigger(false);
  EXPECT_EQ(c.After({500, 500}), ContactWorld::Events{}) << "not a trigger";
  // The item already lies inside, and turning the trigger on still gives an enter at the next
  // step.
  c.trigger.setTrigger(true);
  Element* bare = c.Box("Bare", {500, 500}, {40, 40});  // no collider
  (void)bare;
  EXPECT_EQ(c.After({500, 500}), ContactWorld::Events{"enter Item"});
}

TEST(TriggerContacts, PositionTriggerRaisesTriggerEnterForEachTaggedContact) {
  ContactWorld c;
  auto& relay = c.zone->AddComponent<PositionTrigger>();
  relay.delayTrigger = 0.5f;
  std::vector<double> raisedAt;
  relay.TriggerEnter.Add([&] { raisedAt.push_back(c.w.clock().time()); });
  c.item->setTag("Player");
  Element* stranger = c.Box("Stranger", {800, 800}, {40, 40});
  stranger->setTag("Enemy");
  stranger->AddComponent<Collider2D>();
  c.w.Step(0.016);

  stranger->setLocalPosition({500, 500, 0});
  c.After({500, 500});  // Player and Enemy come in
  const double first = c.w.clock().time();
  c.After({800, 500});  // Player leaves
  // This contact starts well before the first delay of 0.5 s is over, so two calls are pending at
  // once; neither replaces nor restarts the other.
  c.After({500, 500});  // and comes back
  const double second = c.w.clock().time();
  // 60 steps of 0.016 s make 0.96 s, enough for both delays.
  for (int i = 0; i < 60; ++i) c.w.Step(0.016);
  ASSERT_EQ(raisedAt.size(), 2u) << "two contacts by Player, none by Enemy";
  EXPECT_NEAR(raisedAt[0] - first, 0.5, 0.017);
  EXPECT_NEAR(raisedAt[1] - second, 0.5, 0.017);
}

}  // namespace
}  // namespace ovr
