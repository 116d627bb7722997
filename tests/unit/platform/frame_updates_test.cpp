// The frame's Update pass over many components (more than one word of ready
// bits) while the pass itself enables, disables and destroys them; idle
// components; component lookups by interface whatever the base order.
#include <gtest/gtest.h>

#include <vector>

#include "platform/world.h"

namespace ovr {
namespace {

class Counter : public Component {
 public:
  Counter() { WantUpdate(); }
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

// On its first Update: disables one counter, enables another and destroys a
// third, all further down the list.
class Meddler : public Component {
 public:
  Meddler() { WantUpdate(); }
  Counter* disable = nullptr;
  Counter* enable = nullptr;
  Counter* destroy = nullptr;

 protected:
  void Update() override {
    if (done_ || !disable) return;
    done_ = true;
    disable->setEnabled(false);
    enable->setEnabled(true);
    world().Destroy(destroy);
  }

 private:
  bool done_ = false;
};

TEST(FrameUpdates, EveryLiveComponentUpdatesOnceAFrameAcrossRemovalsAndChangesMidPass) {
  World world;
  auto& meddler = world.CreateElement("Meddler")->AddComponent<Meddler>();
  constexpr int kCount = 150;  // three words of ready bits
  std::vector<Counter*> counters;
  for (int i = 0; i < kCount; ++i) counters.push_back(&world.CreateElement("C")->AddComponent<Counter>());
  world.Step(1.0 / 60);  // every counter has started

  // Removals swap the last entries into the freed places.
  std::vector<Element*> gone = {&counters[3]->element(), &counters[64]->element(), &counters[70]->element()};
  for (Element* e : gone) world.Destroy(e);
  counters[120]->setEnabled(false);
  meddler.disable = counters[140];
  meddler.enable = counters[120];
  meddler.destroy = counters[130];
  world.Settle();

  auto removed = [](int i) { return i == 3 || i == 64 || i == 70; };
  std::vector<int> before(kCount, 0);
  for (int i = 0; i < kCount; ++i)
    if (!removed(i)) before[i] = counters[i]->updates;
  world.Step(1.0 / 60);
  for (int i = 0; i < kCount; ++i) {
    if (removed(i) || i == 130) continue;  // 130 was destroyed in the pass
    SCOPED_TRACE(i);
    // Disabled mid-pass before its turn: no update; enabled mid-pass: updated in the same pass.
    EXPECT_EQ(counters[i]->updates - before[i], i == 140 ? 0 : 1);
  }
  world.Step(1.0 / 60);
  EXPECT_EQ(counters[140]->updates - before[140], 0);
  EXPECT_EQ(counters[149]->updates - before[149], 2);  // moved into a freed place, still updated
  EXPECT_EQ(counters[120]->updates - before[120], 2);
}

// Idle until woken; counts the Updates it gets.
class Sleeper : public Component {
 public:
  Sleeper() {
    WantUpdate();
    SetUpdateIdle(true);
  }
  void Wake() { SetUpdateIdle(false); }
  void Sleep() { SetUpdateIdle(true); }
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

class Waker : public Component {
 public:
  Waker() { WantUpdate(); }
  Sleeper* target = nullptr;

 protected:
  void Update() override {
    if (target) target->Wake();
  }
};

TEST(FrameUpdates, AnIdleComponentIsSkippedUntilWokenAndAWakeMidPassCountsAtOnce) {
  World world;
  auto& waker = world.CreateElement("Waker")->AddComponent<Waker>();
  auto& sleeper = world.CreateElement("Sleeper")->AddComponent<Sleeper>();
  world.Step(1.0 / 60);
  world.Step(1.0 / 60);
  EXPECT_EQ(sleeper.updates, 0);
  waker.target = &sleeper;  // woken by the Waker, earlier in the same pass
  world.Step(1.0 / 60);
  EXPECT_EQ(sleeper.updates, 1);
  waker.target = nullptr;
  sleeper.Sleep();
  world.Step(1.0 / 60);
  EXPECT_EQ(sleeper.updates, 1);
  sleeper.element().SetActive(false);  // woken while hidden: still no Update
  sleeper.Wake();
  world.Step(1.0 / 60);
  EXPECT_EQ(sleeper.updates, 1);
  sleeper.element().SetActive(true);
  world.Step(1.0 / 60);
  EXPECT_EQ(sleeper.updates, 2);
}

struct Named {
  virtual ~Named() = default;
  virtual int Id() const = 0;
};

// Component as the first base, and as the second, so the interface sits
// before and after the Component part of the object.
class ComponentFirst : public Component, public Named {
 public:
  int Id() const override { return 1; }
};
class ComponentSecond : public Named, public Component {
 public:
  int Id() const override { return 2; }
};
class Plain : public Component {};

TEST(ComponentLookup, FindsInterfacesAndClassesWhateverTheBaseOrderOnEveryCall) {
  World world;
  Element* a = world.CreateElement("A");
  a->AddComponent<Plain>();
  auto& second = a->AddComponent<ComponentSecond>();
  auto& first = a->AddComponent<ComponentFirst>();
  Element* b = world.CreateElement("B");
  b->AddComponent<Plain>();
  for (int round = 0; round < 2; ++round) {  // the second round reads the remembered casts
    SCOPED_TRACE(round);
    Named* n = a->GetComponent<Named>();
    ASSERT_EQ(n, static_cast<Named*>(&second));
    EXPECT_EQ(n->Id(), 2);
    std::vector<Named*> all = a->GetComponents<Named>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], static_cast<Named*>(&first));
    EXPECT_EQ(all[1]->Id(), 1);
    EXPECT_EQ(a->GetComponent<ComponentFirst>(), &first);
    EXPECT_EQ(b->GetComponent<Named>(), nullptr);
    EXPECT_EQ(b->GetComponent<ComponentSecond>(), nullptr);
    EXPECT_NE(b->GetComponent<Component>(), nullptr);
  }
}

}  // namespace
}  // namespace ovr
