// Component hooks: order and once-only rules, activation, deferred destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/world.h"

namespace ovr {
namespace {

// Drives a World one Step at a time and checks which component hooks run and when. Recorders
// append their id and hook name to the list g_events points at, which the fixture aims at its own
// vector before a test body runs. Awake, OnEnable and OnDisable can come at once from AddComponent
// or SetActive, while Start, Update and requested destructions wait for Step. Tests therefore look
// at the list before and after a Step and clear it between phases.
std::vector<std::string>* g_events = nullptr;

class Recorder : public Component {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) { WantUpdate(); }
  int updates = 0;

 protected:
  void Awake() override { g_events->push_back(id_ + ":Awake"); }
  void OnEnable() override { g_events->push_back(id_ + ":OnEnable"); }
  void Start() override { g_events->push_back(id_ + ":Start"); }
  // Counts rather than records, since an entry per Step would upset the exact list comparisons.
  void Update() override { ++updates; }
  void OnDisable() override { g_events->push_back(id_ + ":OnDisable"); }
  void OnDestroy() override { g_events->push_back(id_ + ":OnDestroy"); }

 private:
  std::string id_;
};

struct HooksTest : ::testing::Test {
  std::vector<std::string> events;
  // Declared after events so that it is destroyed first: its teardown runs OnDestroy on recorders
  // still alive, and they push into events.
  World world;
  HooksTest() { g_events = &events; }
  ~HooksTest() override { g_events = &events; }
};

TEST_F(HooksTest, LifecycleOrderAndOnceOnlyRules) {
  Element* e = world.CreateElement("A");
  auto& r = e->AddComponent<Recorder>("a");
  EXPECT_EQ(events, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  world.Step(0.016);
  world.Step(0.016);
  // Update leaves no entry, so Start is still the last one. Two updates in two steps mean the
  // first Update shares its Step with Start.
  EXPECT_EQ(events.back(), "a:Start");
  EXPECT_EQ(r.updates, 2);
  events.clear();
  e->SetActive(false);
  e->SetActive(true);
  world.Step(0.016);
  // No second Awake or Start after showing again.
  EXPECT_EQ(events, (std::vector<std::string>{"a:OnDisable", "a:OnEnable"}));
  events.clear();
  world.Destroy(e);
  EXPECT_TRUE(events.empty()) << "destruction is deferred to the end of the frame";
  world.Step(0.016);
  EXPECT_EQ(events, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
}

TEST_F(HooksTest, InactiveParentDefersAwakeUntilShownAndNeverDestroysUnawoken) {
  Element* parent = world.CreateElement("P");
  // The child keeps its own active flag but is not active in the scene, so AddComponent below runs
  // no hook on it.
  parent->SetActive(false);
  Element* child = world.CreateElement("C", parent);
  child->AddComponent<Recorder>("c");
  world.Step(0.016);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(child->activeInScene());
  EXPECT_TRUE(child->activeFlag());
  parent->SetActive(true);
  EXPECT_TRUE(child->activeInScene());
  EXPECT_EQ(events, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));

  world.Step(0.016);
  events.clear();
  Element* hidden = world.CreateElement("H");
  hidden->SetActive(false);
  hidden->AddComponent<Recorder>("h");
  world.Destroy(hidden);
  world.Step(0.016);
  EXPECT_TRUE(events.empty()) << "a component that never woke gets no OnDestroy: " << ::testing::PrintToString(events);
}

TEST_F(HooksTest, DisabledComponentAwakesButGetsNoEnableOrStart) {
  Element* e = world.CreateElement("E");
  // Hidden first because AddComponent on an active element would run Awake and OnEnable before
  // setEnabled(false) could hold the second back.
  e->SetActive(false);
  auto& r = e->AddComponent<Recorder>("d");
  r.setEnabled(false);
  e->SetActive(true);
  world.Step(0.016);
  EXPECT_EQ(events, (std::vector<std::string>{"d:Awake"}));
  r.setEnabled(true);
  world.Step(0.016);
  EXPECT_EQ(events, (std::vector<std::string>{"d:Awake", "d:OnEnable", "d:Start"}));
}

// A component made during a frame starts before that frame's destructions,
// so it can still read an element destroyed in the same frame.
class Reader : public Component {
 public:
  // A handle turns null once its element is destroyed, so Start can test it where a raw pointer
  // would dangle.
  Handle<Element> target;
  bool sawTarget = false;

 protected:
  void Start() override { sawTarget = target.get() != nullptr; }
};

class Spawner : public Component {
 public:
  Spawner() { WantUpdate(); }
  Element* old = nullptr;
  Reader* made = nullptr;

 protected:
  void Update() override {
    // made doubles as the done mark: without it the next Step would ask to destroy an element that
    // is already gone.
    if (made) return;
    Element* fresh = world().CreateElement("Fresh");
    made = &fresh->AddComponent<Reader>();
    // Too late for the reader's Awake, which AddComponent has already run, but in time for its
    // Start later in this Step.
    made->target = old;
    world().Destroy(old);
  }
};

TEST_F(HooksTest, StartOfComponentsMadeMidFrameRunsBeforeDestructions) {
  Element* old = world.CreateElement("Old");
  Element* s = world.CreateElement("Spawner");
  auto& sp = s->AddComponent<Spawner>();
  sp.old = old;
  Handle<Element> watch(old);
  // One Step holds the whole chain: Update makes the reader and requests the destruction,
  // Reader::Start still finds old, then old goes and watch reads null.
  world.Step(0.016);
  ASSERT_NE(sp.made, nullptr);
  EXPECT_TRUE(sp.made->sawTarget);
  EXPECT_EQ(watch.get(), nullptr) << "a destroyed target reads as none afterwards";
}

// Asks for updates from one of its hooks rather than its constructor.
class LateUpdater : public Component {
 public:
  enum class From { Awake, Start, Operation };
  explicit LateUpdater(From from) : from_(from) {
    RegisterOperation("Go", [this] { WantUpdate(); });
  }
  int updates = 0;

 protected:
  void Awake() override {
    if (from_ == From::Awake) WantUpdate();
  }
  void Start() override {
    if (from_ == From::Start) WantUpdate();
  }
  void Update() override {
    ++updates;
    WantUpdate();  // asking again changes nothing
  }

 private:
  From from_;
};

TEST_F(HooksTest, WantUpdateIsHonouredWhenAskedLate) {
  using From = LateUpdater::From;
  for (From from : {From::Awake, From::Start, From::Operation}) {
    SCOPED_TRACE(static_cast<int>(from));
    World w;
    auto& c = w.CreateElement("L")->AddComponent<LateUpdater>(from);
    if (from == From::Operation) c.CallLater("Go", 0.01f);
    // In all three cases the request comes before the first Step's Updates, so three steps give
    // three updates; a request that took effect a frame late would give two.
    for (int i = 0; i < 3; ++i) w.Step(0.016);
    EXPECT_EQ(c.updates, 3);  // the call at 0.01 s runs before the first Update
    w.Destroy(&c.element());
    w.Step(0.016);  // and it leaves the update list with its element
    w.CreateElement("Other")->AddComponent<LateUpdater>(From::Awake);
    w.Step(0.016);
  }
}

TEST_F(HooksTest, HandlesToDestroyedComponentsAndSubtreesReadAsNone) {
  Element* p = world.CreateElement("P");
  Element* c = world.CreateElement("C", p);
  auto& r = c->AddComponent<Recorder>("r");
  Handle<Element> hc(c);
  Handle<Recorder> hr(&r);
  world.Destroy(p);
  EXPECT_NE(hc.get(), nullptr);
  // No time passes, yet the end-of-frame destructions still happen, taking the child and its
  // component with the parent.
  world.Step(0);
  EXPECT_EQ(hc.get(), nullptr);
  EXPECT_EQ(hr.get(), nullptr);
  EXPECT_EQ(world.ComponentsOfType<Recorder>(true).size(), 0u);
}

TEST_F(HooksTest, DestroyingAComponentAloneKeepsItsElement) {
  Element* e = world.CreateElement("E");
  auto& r = e->AddComponent<Recorder>("r");
  world.Destroy(&r);
  world.Step(0);
  EXPECT_EQ(e->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(events.back(), "r:OnDestroy");
  EXPECT_NE(world.Find("E"), nullptr);
}

TEST_F(HooksTest, TreeQueriesAndReparenting) {
  Element* a = world.CreateElement("a");
  Element* b = world.CreateElement("b", a);
  Element* c1 = world.CreateElement("c", b);
  Element* c2 = world.CreateElement("d", b);
  EXPECT_EQ(world.Find("a/b/c"), c1);
  EXPECT_EQ(a->Find("b/d"), c2);
  EXPECT_EQ(b->GetChild(1), c2);
  EXPECT_EQ(b->childCount(), 2u);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(c1->Path(), "a/b/c");
  c2->SetSiblingIndex(0);
  EXPECT_EQ(b->GetChild(0), c2);
  c1->SetParent(a);
  EXPECT_EQ(a->GetChild(1), c1);
  EXPECT_EQ(c1->Path(), "a/c");
  // Moving under a hidden parent hides it in the scene.
  Element* hid = world.CreateElement("hid");
  hid->SetActive(false);
  c1->SetParent(hid);
  EXPECT_FALSE(c1->activeInScene());
}

TEST_F(HooksTest, ComponentsOfTypeSeesOnlyActiveUnlessAsked) {
  Element* a = world.CreateElement("a");
  Element* b = world.CreateElement("b");
  a->AddComponent<Recorder>("1");
  b->AddComponent<Recorder>("2");
  b->SetActive(false);
  EXPECT_EQ(world.ComponentsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(world.ComponentsOfType<Recorder>(true).size(), 2u);
}

// Awake of a scene's first element sees components of its later elements.
class Looker : public Component {
 public:
  std::size_t seen = 0;

 protected:
  // Called without true, so it counts recorders on active elements alone; a result of 1 needs the
  // later element to be shown already.
  void Awake() override { seen = world().ComponentsOfType<Recorder>().size(); }
};

TEST_F(HooksTest, SceneLoadShowsEverythingBeforeHooksAndKeepsSurvivors) {
  world.RegisterScene(1, SceneDef{"Screens", [](World& w, Element& stage) {
                                    w.CreateElement("First", &stage)->AddComponent<Looker>();
                                    w.CreateElement("Second", &stage)->AddComponent<Recorder>("s");
                                  }});
  Element* keep = world.CreateElement("Keep");
  world.KeepAcrossLoads(keep);
  Element* gone = world.CreateElement("Gone");
  Handle<Element> hg(gone);
  // Takes effect before returning: without a Step, gone's handle is null and the new scene's Awake
  // hooks have run.
  world.LoadScene(1);
  EXPECT_EQ(world.activeScene().name(), "Screens");
  EXPECT_EQ(world.activeScene().buildIndex(), 1);
  EXPECT_EQ(hg.get(), nullptr);
  EXPECT_EQ(world.Find("Keep"), keep);
  EXPECT_TRUE(keep->keptAcrossLoads());
  EXPECT_EQ(world.Find("First")->GetComponent<Looker>()->seen, 1u);
}

TEST_F(HooksTest, PrefabFieldsAreSetBeforeAwake) {
  struct Configured : Component {
    int field = 0;
    // -1 tells a missing Awake apart from one that ran too early, which would leave 0; the right
    // order leaves 7.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = field; }
  };
  Element* parent = world.CreateElement("Root");
  // Awake is held back until the builder returns, though AddComponent would normally run it before
  // field is set. The element is built under stage and ends up under parent.
  Element* made = world.BuildFromPrefab(
      [](World& w, Element& stage) {
        Element* e = w.CreateElement("Panel", &stage);
        e->AddComponent<Configured>().field = 7;
        return e;
      },
      parent);
  EXPECT_EQ(made->parent(), parent);
  EXPECT_EQ(made->GetComponent<Configured>()->seenInAwake, 7);
}

TEST_F(HooksTest, TeardownRunsDestroyHooksOnce) {
  {
    // No Step runs, so x has had Awake and OnEnable but no Start; leaving the scope still owes it
    // one OnDestroy.
    World local;
    local.CreateElement("X")->AddComponent<Recorder>("x");
  }
  EXPECT_EQ(std::count(events.begin(), events.end(), "x:OnDestroy"), 1);
}

}  // namespace
}  // namespace ovr
