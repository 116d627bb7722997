// The guided first level's steps, the event relay, the pressed flag, and the
// rule that matches prepared items to order slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "kitchen/recipes.h"
#include "kitchen/tutorial/candy_anim.h"
#include "kitchen/tutorial/position_trigger.h"
#include "kitchen/tutorial/sprite_button.h"
#include "kitchen/tutorial/tutorial_things.h"
#include "tests/unit/core/core_test_util.h"

namespace ovr {
namespace {

// Builds small worlds by hand and checks how the tutorial parts react. One fixture holds four
// button and hint pairs under a TutorialThings and reads their state back as a short string after
// Press. The other records each event of a PositionTrigger with the game time at which it came.
// The current level is kept in the GameManager, outside the fixture, so tests that press a step
// set it first. The last two tests need neither fixture.
constexpr int kSteps = 4;

struct TutorialFixture : ::testing::Test {
  World world;
  GameManager* game = nullptr;
  TutorialThings* tutorial = nullptr;
  std::vector<Element*> buttons, hints;

  TutorialFixture() {
    game = GameManager::Instance();
    Element* holder = world.CreateElement("Tutorial");
    tutorial = &holder->AddComponent<TutorialThings>();
    for (int i = 0; i < kSteps; ++i) {
      Element* b = world.CreateElement("Button" + std::to_string(i), holder);
      // Only the first button carries a SpriteButton, the component that step 0 removes. Looking
      // up Button on it finds the SpriteButton too, which is why Usable can treat all four alike.
      if (i == 0)
        b->AddComponent<SpriteButton>();
      else
        b->AddComponent<Button>();
      Element* h = world.CreateElement("Hint" + std::to_string(i), holder);
      tutorial->Buttons.emplace_back(b);
      tutorial->hints.emplace_back(h);
      buttons.push_back(b);
      hints.push_back(h);
    }
    // One frame runs before each test body, so tests start from a world that has already stepped.
    world.Step(0.016);
  }
  // Which buttons can be tapped and which hints are shown, as "1000/0100".
  std::string Usable() {
    std::string s;
    for (Element* b : buttons) {
      auto* button = b->GetComponent<Button>();
      // The null check matters: after step 0 the first button has no Button component left and
      // must count as 0.
      s += button && button->CanClick() ? '1' : '0';
    }
    s += '/';
    for (Element* h : hints) s += h->activeFlag() ? '1' : '0';
    return s;
  }
};

TEST_F(TutorialFixture, StepsUnlockOneButtonAndItsHintAtATime) {
  EXPECT_EQ(TutorialThings::instance, tutorial);
  game->currentLevel = 1;
  // The rows build on each other, so their order matters. Press(n) closes pair n and opens pair n
  // + 1: Press(1) turns "0100/0100" into "0010/0010", and Press(3) has no next pair to open.
  const std::pair<int, const char*> steps[] = {
      {-1, "1000/1000"},                                      // first hint, only the first button
      {0, "0100/0100"},                                       // the first button's tap goes for good
      {1, "0010/0010"},  {2, "0001/0001"}, {3, "0000/0000"},  // the last step ends the tutorial
  };
  for (auto [step, expected] : steps) {
    tutorial->Press(step);
    world.Step(0.016);
    EXPECT_EQ(Usable(), expected) << "after Press(" << step << ")";
  }
  EXPECT_EQ(buttons[0]->GetComponent<SpriteButton>(), nullptr) << "removed, not just switched off";
}

TEST_F(TutorialFixture, OtherLevelsChangeNothing) {
  game->currentLevel = 2;
  // Comparing with a snapshot keeps the test independent of the state in which buttons and hints
  // start.
  const std::string before = Usable();
  tutorial->Press(-1);
  tutorial->Press(0);
  EXPECT_EQ(Usable(), before);
  EXPECT_NE(buttons[0]->GetComponent<SpriteButton>(), nullptr);
}

TEST_F(TutorialFixture, FirstButtonStopsReactingInTheSameFrame) {
  game->currentLevel = 1;
  tutorial->Press(-1);
  tutorial->Press(0);
  // No frame runs between the press and this click, so the refusal can't depend on work done at
  // the end of a frame.
  EXPECT_FALSE(world.input().Click(*buttons[0]));
}

TEST_F(TutorialFixture, InstanceIsClearedWithTheTutorial) {
  // The tutorial pointer must not be used after this; only the static instance is read.
  world.Destroy(&tutorial->element());
  world.Step(0.016);
  EXPECT_EQ(TutorialThings::instance, nullptr);
}

struct TriggerFixture : ::testing::Test {
  std::vector<std::pair<std::string, double>> raised;  // event, game time; outlives the world's teardown
  World world;
  PositionTrigger* trigger = nullptr;

  TriggerFixture() {
    Element* stage = world.CreateElement("Stage");
    // The trigger is built under a hidden stage so that the listeners are in place before it is
    // first shown. On a visible stage, the first Enable would be raised before anyone listened.
    stage->SetActive(false);
    trigger = &world.CreateElement("Trigger", stage)->AddComponent<PositionTrigger>();
    trigger->delayStart = 0.5f;
    trigger->delayTrigger = 1.0f;
    // Each listener owns a copy of its event's name and reads the clock when called, so raised
    // holds the time of the event, not of its request.
    for (auto [event, name] : {std::pair{&trigger->Enable, "Enable"},
                               {&trigger->Disable, "Disable"},
                               {&trigger->start, "start"},
                               {&trigger->TriggerEnter, "TriggerEnter"}})
      event->Add([this, name = std::string(name)] { raised.emplace_back(name, world.clock().time()); });
    stage->SetActive(true);
  }
};

TEST_F(TriggerFixture, EachTaggedContactRaisesItsOwnDelayedEvent) {
  Element* player = world.CreateElement("Player");
  player->setTag("Player");
  Element* other = world.CreateElement("Other");
  other->setTag("Enemy");

  world.Step(0.25);                  // first frame at 0
  trigger->OnTriggerEnter(*player);  // at 0.25
  world.Step(0.25);
  trigger->OnTriggerEnter(*player);  // at 0.5
  trigger->OnTriggerEnter(*other);
  testing_util::Run(world, 2.0);

  // Both contacts wait the full delayTrigger of 1 s: 0.25 + 1 = 1.25 and 0.5 + 1 = 1.5. The second
  // neither replaces nor restarts the first. The contact tagged Enemy adds nothing, which the size
  // check below proves.
  const std::vector<std::pair<std::string, double>> expected{
      {"Enable", 0}, {"start", 0.5}, {"TriggerEnter", 1.25}, {"TriggerEnter", 1.5}};
  ASSERT_EQ(raised.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(raised[i].first, expected[i].first);
    EXPECT_NEAR(raised[i].second, expected[i].second, 1e-6) << raised[i].first;
  }
}

TEST_F(TriggerFixture, ShowingHidingAndTheTimeScale) {
  trigger->element().SetActive(false);
  trigger->element().SetActive(true);
  // Entry 0 is the Enable from the fixture's constructor. Hiding and showing add entries 1 and 2
  // at once, without a frame in between.
  ASSERT_GE(raised.size(), 3u);
  EXPECT_EQ(raised[1].first, "Disable");
  EXPECT_EQ(raised[2].first, "Enable");

  world.Step(0.016);
  trigger->ChangeTime(0);
  EXPECT_EQ(world.clock().timeScale(), 0.0f);
  testing_util::Run(world, 2.0);
  for (auto& [name, at] : raised) EXPECT_NE(name, "start") << "a frozen clock holds delayed events";
  // With the clock running again, 1 s of game time is enough to pass the 0.5 s delayStart that the
  // frozen 2 s did not advance.
  trigger->ChangeTime(1);
  testing_util::Run(world, 1.0);
  EXPECT_EQ(raised.back().first, "start");
}

TEST(CandyAnim, HoldsThePressedFlagWhileHeld) {
  World world;
  Element* e = world.CreateElement("Candy");
  auto& anim = e->AddComponent<Animator>();
  auto& candy = e->AddComponent<candyAnim>();
  candy.press();  // before its first frame
  EXPECT_TRUE(anim.GetBool("isPressed"));
  world.Step(0.016);
  candy.unpress();
  EXPECT_FALSE(anim.GetBool("isPressed"));

  auto& bare = world.CreateElement("Bare")->AddComponent<candyAnim>();
  bare.press();  // no animator: a warning, no crash
  EXPECT_TRUE(testing_util::AnyLineContains(world.log().TakeRecent(), "No animator on 'Bare'"));
}

TEST(Recipes, OnlyExactNamesFillASlot) {
  struct Case {
    const char* prepared;
    std::string_view wanted;
    bool fills;
  };
  // The rows differ from a match by letter case, by a trailing space or by the whole name. In the
  // last row both strings are equal and still must not match, so Fills can't be a plain
  // comparison.
  const Case cases[] = {
      {"ChickenPizza", recipes::ChickenPizza, true},
      {"chickenpizza", recipes::ChickenPizza, false},
      {"ChickenPizza ", recipes::ChickenPizza, false},
      {"FishPizza", recipes::VagitalPizza, false},
      {"", "", false},  // an unfinished pizza fills nothing, even a slot without a name
  };
  for (const Case& c : cases) EXPECT_EQ(recipes::Fills(c.prepared, c.wanted), c.fills) << '"' << c.prepared << '"';
  EXPECT_EQ(recipes::kPizzas.size(), 6u);
}

}  // namespace
}  // namespace ovr
