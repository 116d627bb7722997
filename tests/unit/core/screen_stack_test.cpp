// The screen stack over small test screens: pushes, pops, popups, copies
// made and destroyed, the default back behaviour, caller errors, mode
// Objects, parking a stack across scene loads, and the panel depth shift.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/dummy_scene.h"
#include "core/exit_panel.h"
#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/panel_depth_manager.h"
#include "tests/unit/core/core_test_util.h"

namespace ovr {
namespace {

using testing_util::AnyLineContains;
using testing_util::TakeLog;

// Where every ProbeScreen writes. A test must point it at its own list before a screen is called,
// as it is used without a null check.
std::vector<std::string>* g_events = nullptr;

// A screen that records the stack's calls and owns a delayed call and a routine.
class ProbeScreen : public BaseMenu {
 public:
  ProbeScreen() {
    RegisterOperation("Tick", [this] { g_events->push_back(element().name() + ":Tick"); });
  }
  void MenuWillAppear() override { g_events->push_back(element().name() + ":WillAppear"); }
  void MenuDidAppear() override { g_events->push_back(element().name() + ":DidAppear"); }
  void MenuWillDisappear() override { g_events->push_back(element().name() + ":WillDisappear"); }
  void MenuDidDisappear() override { g_events->push_back(element().name() + ":DidDisappear"); }
  // Records only if it is resumed after one second of game time, so a missing entry shows that the
  // routine was dropped.
  Routine Later() {
    co_await WaitGameTime{1.0};
    g_events->push_back(element().name() + ":RoutineRan");
  }
};

// The returned function captures by value, so it can be kept and run for each new copy of the
// screen. Elements are named after their state, which is why events read "MainMenu:WillAppear".
Prefab ScreenPrefab(GameState state, bool popup) {
  return [state, popup](World& world, Element& parent) {
    Element* e = world.CreateElement(GameStateName(state), &parent);
    auto& screen = e->AddComponent<ProbeScreen>();
    screen.state = state;
    screen.isPopup = popup;
    return e;
  };
}

MenuEntry Entry(GameState state, bool popup = false) {
  return MenuEntry::Template(state, popup, ScreenPrefab(state, popup));
}

// Runs an operation of the screen stack from a delayed call.
struct Caller : Component {
  // Must be set before the call falls due: an empty std::function throws when called.
  std::function<void()> fn;
  Caller() {
    RegisterOperation("Call", [this] { fn(); });
  }
};

// events is declared before world, so it is destroyed after it and g_events stays valid while the
// world is torn down.
struct StackFixture : ::testing::Test {
  std::vector<std::string> events;
  World world;
  GameManager* game = nullptr;
  Element* root = nullptr;
  MenuManager* menus = nullptr;

  StackFixture() { g_events = &events; }

  // Builds the managers and the Root element under an inactive stage, so the table, the initial
  // state and the tag are all in place when SetActive(true) wakes them together. Tests call it
  // first; until then game, root and menus are null.
  void Start(std::vector<MenuEntry> table, GameState initial = GameState::MainMenu) {
    Element* stage = world.CreateElement("Stage");
    stage->SetActive(false);  // built hidden, woken in one go like a scene
    game = &world.CreateElement("GameManager", stage)->AddComponent<GameManager>();
    game->initialState = initial;
    Element* holder = world.CreateElement("MenuManager", stage);
    menus = &holder->AddComponent<MenuManager>();
    menus->menus = std::move(table);
    root = world.CreateElement("Root", stage);
    root->setTag("Root");
    stage->SetActive(true);
    world.Step(0.016);
  }
  std::vector<MenuEntry> Standard() {
    return {Entry(GameState::MainMenu), Entry(GameState::LevelSelection), Entry(GameState::GamePlayScene),
            Entry(GameState::ExitPanel, true)};
  }
  // Null when that state has no copy on show, even if it is still on the stack.
  BaseMenu* Shown(GameState s) { return menus->ScreenForState(s); }
  NavigationStack Stack(std::initializer_list<GameState> s) { return NavigationStack(s); }
  // Presses back on the screen of the top state, then runs a frame so that removed elements are
  // gone. The assertion leaves only this helper, not the calling test.
  void Back() {
    BaseMenu* top = Shown(menus->navigationStack.back());
    ASSERT_NE(top, nullptr);
    top->OnBackBtnPress();
    world.Step(0.016);
  }
};

using GS = GameState;

TEST_F(StackFixture, StartsWithTheInitialStateShownUnderRoot) {
  Start(Standard());
  EXPECT_EQ(menus->navigationStack, Stack({GS::MainMenu}));
  EXPECT_EQ(game->Stack_Peek, GS::MainMenu);
  BaseMenu* start = Shown(GS::MainMenu);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->element().parent(), root);
  EXPECT_TRUE(start->element().activeInScene());
  EXPECT_EQ(root->childCount(), 1u);
  EXPECT_EQ(events, (std::vector<std::string>{"MainMenu:WillAppear", "MainMenu:DidAppear"}));
}

TEST_F(StackFixture, BackAloneOpensThePopupAndBackAgainKeepsTheSameScreenBeneath) {
  Start(Standard());
  Handle<BaseMenu> start = Shown(GS::MainMenu);
  Back();
  EXPECT_EQ(menus->navigationStack, Stack({GS::MainMenu, GS::ExitPanel}));
  EXPECT_EQ(game->Stack_Peek, GS::ExitPanel);
  EXPECT_EQ(Shown(GS::MainMenu), start.get()) << "a popup leaves the screen below shown";
  EXPECT_TRUE(start->element().activeInScene());
  ASSERT_NE(Shown(GS::ExitPanel), nullptr);

  Back();
  EXPECT_EQ(menus->navigationStack, Stack({GS::MainMenu}));
  EXPECT_EQ(game->Stack_Peek, GS::MainMenu);
  EXPECT_EQ(Shown(GS::MainMenu), start.get()) << "no new copy of the start screen";
  EXPECT_TRUE(start->element().activeInScene());
  EXPECT_EQ(Shown(GS::ExitPanel), nullptr);
  EXPECT_EQ(root->childCount(), 1u);
}

TEST_F(StackFixture, EveryNonPopupVisitMakesAFreshCopyAndDestroysTheOldOne) {
  Start(Standard());
  // A Handle reads as false once its screen is destroyed, where a raw pointer would dangle.
  Handle<BaseMenu> start = Shown(GS::MainMenu);
  menus->PushMenu(GS::LevelSelection);
  menus->PushMenu(GS::GamePlayScene);
  Handle<BaseMenu> play = Shown(GS::GamePlayScene);
  // LevelSelection is already on the stack, yet the push adds a second entry instead of unwinding
  // to the first.
  menus->PushMenu(GS::LevelSelection);  // home from level play
  world.Step(0.016);
  EXPECT_FALSE(start) << "hidden by a push, destroyed";
  EXPECT_FALSE(play);
  EXPECT_EQ(menus->navigationStack, Stack({GS::MainMenu, GS::LevelSelection, GS::GamePlayScene, GS::LevelSelection}));

  menus->PushMenu(GS::GamePlayScene);
  EXPECT_NE(Shown(GS::GamePlayScene), nullptr) << "a fresh level-play copy";

  // The stack is five deep here, so four entries go in one call, and the start screen, destroyed
  // after the first push, is built anew.
  menus->PopMenuToState(GS::MainMenu);
  world.Step(0.016);
  EXPECT_EQ(menus->navigationStack, Stack({GS::MainMenu}));
  EXPECT_EQ(game->Stack_Peek, GS::MainMenu);
  ASSERT_NE(Shown(GS::MainMenu), nullptr);
  EXPECT_TRUE(Shown(GS::MainMenu)->element().activeInScene());
  EXPECT_EQ(root->childCount(), 1u) << "only the new start screen is left";
}

TEST_F(StackFixture, PopToTheTopStateStillMakesAFreshScreen) {
  Start(Standard());
  Handle<BaseMenu> start = Shown(GS::MainMenu);
  // The popup leaves the start screen shown, so its old copy is still there to return to.
  // PopMenuToState replaces it all the same, whereas pressing back on the popup keeps it.
  menus->PushMenu(GS::ExitPanel);
  menus->PopMenuToState(GS::MainMenu);
  world.Step(0.016);
  EXPECT_FALSE(start);
  EXPECT_NE(Shown(GS::MainMenu), nullptr);
  EXPECT_EQ(root->childCount(), 1u);
}

TEST_F(StackFixture, AHiddenCopyTakesItsDelayedCallsAndRoutinesWithIt) {
  Start(Standard());
  auto* start = static_cast<ProbeScreen*>(Shown(GS::MainMenu));
  start->CallLater("Tick", 1.0f);
  start->StartRoutine(start->Later());
  // The push comes from a delayed call half-way through one long frame: the
  // start screen's own call and wake-up fall due later in that same frame.
  auto& caller = world.CreateElement("Caller")->AddComponent<Caller>();
  caller.fn = [this] { menus->PushMenu(GS::LevelSelection); };
  // Due at 0.5 s, ahead of the tick and the routine at 1.0 s, and all inside the 2 s step: the
  // push must cancel work that the same frame would otherwise reach.
  caller.CallLater("Call", 0.5f);
  world.Step(2.0);
  world.Step(2.0);
  for (const std::string& e : events) {
    EXPECT_NE(e, "MainMenu:Tick");
    EXPECT_NE(e, "MainMenu:RoutineRan");
  }
  EXPECT_EQ(menus->navigationStack, Stack({GS::MainMenu, GS::LevelSelection}));
}

TEST_F(StackFixture, CallerErrorsAreRefusedWithAMessageAndChangeNothing) {
  Start(Standard());
  Handle<BaseMenu> start = Shown(GS::MainMenu);
  // Empties the log so that the checks below see only what is written from the three refused calls
  // on.
  TakeLog(world);

  menus->PushMenu(GS::DummyScene);           // not registered
  menus->PopMenu();                          // the last entry
  menus->PopMenuToState(GS::GamePlayScene);  // not on the stack
  world.Step(0.016);

  EXPECT_EQ(menus->navigationStack, Stack({GS::MainMenu}));
  EXPECT_EQ(Shown(GS::MainMenu), start.get());
  EXPECT_TRUE(start->element().activeInScene()) << "the bottom screen stays";
  auto log = TakeLog(world);
  EXPECT_TRUE(AnyLineContains(log, "No screen is registered under the state DummyScene"));
  EXPECT_TRUE(AnyLineContains(log, "the bottom screen stays"));
  EXPECT_TRUE(AnyLineContains(log, "GamePlayScene is not on the stack"));
}

TEST_F(StackFixture, TwoScreensUnderOneStateStopTheStackFromStarting) {
  // The duplicate is found as the manager starts: it neither picks one of the two nor shows
  // anything, leaving the stack empty and Root without children.
  Start({Entry(GS::MainMenu), Entry(GS::MainMenu)});
  EXPECT_FALSE(menus->tableValid());
  EXPECT_TRUE(menus->navigationStack.empty());
  EXPECT_EQ(root->childCount(), 0u);
  EXPECT_TRUE(AnyLineContains(TakeLog(world), "Two screens are registered under the state MainMenu"));
}

TEST_F(StackFixture, ExitPanelYesQuitsAndNoGoesBack) {
  Start({Entry(GS::MainMenu), MenuEntry::Template(GS::ExitPanel, true, [](World& w, Element& parent) {
           Element* e = w.CreateElement("ExitPanel", &parent);
           e->AddComponent<ExitPanel>();
           return e;
         })});
  Back();
  auto* panel = static_cast<ExitPanel*>(Shown(GS::ExitPanel));
  ASSERT_NE(panel, nullptr);
  panel->OnNo();
  world.Step(0.016);
  EXPECT_EQ(menus->navigationStack, Stack({GS::MainMenu}));
  EXPECT_FALSE(world.quitRequested());

  // The first panel went with OnNo, so this back opens another, which has to be looked up again
  // rather than reached through panel.
  Back();
  static_cast<ExitPanel*>(Shown(GS::ExitPanel))->OnYes();
  EXPECT_TRUE(world.quitRequested());
}

TEST_F(StackFixture, GameManagerFollowsTheStackThroughItsNotification) {
  Start(Standard());
  // This skips PushMenu, so the notification raised next is what makes the manager read the new
  // top.
  menus->navigationStack.push_back(GS::LevelSelection);  // changed behind the stack's back
  game->GameStateChanged.Raise();
  EXPECT_EQ(game->Stack_Peek, GS::LevelSelection);
  game->element().SetActive(false);
  EXPECT_EQ(game->GameStateChanged.size(), 0u) << "the handler goes while the manager is disabled";
}

TEST(ScreenStackObjects, SceneScreensAreShownAndHiddenInPlace) {
  std::vector<std::string> events;
  g_events = &events;
  World world;
  Element* stage = world.CreateElement("Stage");
  stage->SetActive(false);
  auto& game = world.CreateElement("GameManager", stage)->AddComponent<GameManager>();
  game.initialState = GS::MainMenu;
  auto makeScreen = [&](GameState s, bool popup) {
    auto& screen = world.CreateElement(GameStateName(s), stage)->AddComponent<ProbeScreen>();
    screen.state = s;
    screen.isPopup = popup;
    return &screen;
  };
  ProbeScreen* start = makeScreen(GS::MainMenu, false);
  ProbeScreen* list = makeScreen(GS::LevelSelection, false);
  auto& menus = world.CreateElement("MenuManager", stage)->AddComponent<MenuManager>();
  // In this mode the entries point at screens already in the scene, so no prefab is given and no
  // Root element is needed.
  menus.mode = Mode::Objects;
  menus.menus = {MenuEntry::Object(*start), MenuEntry::Object(*list)};
  // No frame is stepped: waking the stage alone must show the initial screen and hide the other.
  stage->SetActive(true);

  EXPECT_TRUE(start->element().activeFlag());
  EXPECT_FALSE(list->element().activeFlag()) << "registered screens start hidden";
  events.clear();
  menus.PushMenu(GS::LevelSelection);
  EXPECT_FALSE(start->element().activeFlag());
  EXPECT_TRUE(list->element().activeFlag());
  // The old screen gets both of its calls before the new one hears of any.
  EXPECT_EQ(events, (std::vector<std::string>{"MainMenu:WillDisappear", "MainMenu:DidDisappear",
                                              "LevelSelection:WillAppear", "LevelSelection:DidAppear"}));
  menus.PopMenu();
  world.Step(0.016);
  EXPECT_TRUE(start->element().activeFlag()) << "the same scene element, never destroyed";
  EXPECT_EQ(menus.ScreenForState(GS::MainMenu), start);
}

// Two scenes with the same screen stack: leaving one parks its stack with the
// surviving GameManager, coming back resumes it.
TEST(ScreenStackParking, StackOutlivesItsSceneAndResumesOnReturn) {
  std::vector<std::string> events;
  g_events = &events;
  World world;
  // Runs on each load of the scene, so the manager it makes starts with a fresh table and can only
  // get its earlier stack back from the surviving GameManager.
  auto build = [](World& w, Element& stage) {
    auto& menus = w.CreateElement("MenuManager", &stage)->AddComponent<MenuManager>();
    menus.menus = {Entry(GS::MainMenu), Entry(GS::LevelSelection)};
    w.CreateElement("Root", &stage)->setTag("Root");
  };
  world.RegisterScene(0, SceneDef{"Menus", build});
  world.RegisterScene(1, SceneDef{"Other", [](World& w, Element& stage) { w.CreateElement("Empty", &stage); }});
  GameManager* game = GameManager::Instance();  // made by the lookup: survives scene loads
  game->initialState = GS::MainMenu;

  world.LoadScene(0);
  MenuManager* menus = MenuManager::Instance();
  ASSERT_NE(menus, nullptr);
  menus->PushMenu(GS::LevelSelection);

  // The stack is parked under the name of the scene being left, here "Menus". The menus pointer is
  // stale from this point until it is looked up again.
  game->navigationManager.SwitchSceneAndState(world, "Other", GS::MainMenu);
  EXPECT_EQ(world.activeScene().name(), "Other");
  EXPECT_EQ(game->navigationManager.navigationStacks["Menus"], (NavigationStack{GS::MainMenu, GS::LevelSelection}));

  TakeLog(world);
  game->navigationManager.SwitchSceneAndState(world, "Nowhere", GS::MainMenu);
  EXPECT_TRUE(AnyLineContains(TakeLog(world), "No scene named 'Nowhere'"));

  // Loaded directly, not through SwitchSceneAndState, so resuming must not depend on that call.
  world.LoadScene(0);
  menus = MenuManager::Instance();
  ASSERT_NE(menus, nullptr);
  EXPECT_EQ(menus->navigationStack, (NavigationStack{GS::MainMenu, GS::LevelSelection}));
  EXPECT_EQ(game->Stack_Peek, GS::LevelSelection);
  EXPECT_NE(menus->ScreenForState(GS::LevelSelection), nullptr) << "the top screen is shown again";
  // Only the top screen is rebuilt; the one beneath is on the stack but has no copy on show.
  EXPECT_EQ(menus->ScreenForState(GS::MainMenu), nullptr);
  // Uses count() rather than [], which would insert the very key that must be gone.
  EXPECT_FALSE(game->navigationManager.navigationStacks.count("Menus")) << "taken, not copied";
}

TEST(PanelDepthManager, ShiftsEverySpriteAndCanvasBeneathIncludingHidden) {
  World world;
  Element* panel = world.CreateElement("Panel");
  auto& depth = panel->AddComponent<PanelDepthManager>();
  depth.SpriteRenderer_Depth_Offset = 2;
  depth.Canvas_Depth_Offset = 3;
  // The offsets count in hundreds: the hidden sprite goes from 5 to 5 + 2 * 100 = 205, the canvas
  // from 0 to 300 and the panel's own sprite from 0 to 200.
  depth.inHundreds = true;
  Element* hidden = world.CreateElement("Hidden", panel);
  hidden->SetActive(false);
  auto& sprite = hidden->AddComponent<SpriteRenderer>();
  sprite.setSortingOrder(5);
  auto& canvas = world.CreateElement("Canvas", hidden)->AddComponent<Canvas>();
  auto& ownSprite = panel->AddComponent<SpriteRenderer>();
  world.Step(0.016);
  EXPECT_EQ(sprite.sortingOrder(), 205);
  EXPECT_EQ(canvas.sortingOrder(), 300);
  EXPECT_EQ(ownSprite.sortingOrder(), 200);
  // A shift repeated on each frame would give 405 here.
  world.Step(0.016);
  EXPECT_EQ(sprite.sortingOrder(), 205) << "applied once";
}

TEST(DummyScene, BackOnlySaysItIsCustom) {
  World world;
  auto& dummy = world.CreateElement("Dummy")->AddComponent<DummyScene>();
  dummy.OnBackBtnPress();
  // Compares the whole log, so the message must be the only one, and the press must work with no
  // MenuManager set up in the world.
  EXPECT_EQ(world.log().TakeRecent(), (std::vector<std::string>{"[info] Custom Back Button Implementation"}));
}

}  // namespace
}  // namespace ovr
