// Level start: labels, the order draw, the unlocks, the star target, the
// briefing and Play.
#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "content/level/order_items.h"
#include "level/scene_helpers.h"
#include "platform/tween.h"
#include "unit/support/level_fixture.h"

namespace ovr::test_support {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;

// Drawn item numbers index the level's item table directly, so p must be a position that table
// has.
int ValueOf(int level, int p) { return levelcontent::OrderItems(level)[p].value; }

// The path is relative to e and must lead to an element with a Text, since both lookups are
// dereferenced at once.
std::string ChildText(Element* e, const char* path) { return e->Find(path)->GetComponent<Text>()->text(); }

class SetupTest : public LevelFixture {};

TEST_F(SetupTest, LevelStartFillsTheLabelsAndBriefsWithTheClockStopped) {
  Enter(3, 6);
  // Level 3 is recipe type 1, one item per customer, so summing the prices in this single list
  // gives the whole objective.
  int objective = 0;
  for (int p : gp->typeOne_FirstItemSelected) objective += ValueOf(3, p);
  EXPECT_EQ(gp->typeOne_FirstItemSelected.size(), 6u);
  EXPECT_EQ(gm->levelObjective, objective);
  EXPECT_EQ(gm->currentLevel, 3);
  EXPECT_EQ(gm->recipeType, 1);
  EXPECT_EQ(gp->totalCustomers->text(), "6");
  EXPECT_EQ(gp->CustomerNumbers->text(), "6");
  // Starts at the full customer count and runs down: the timeline test ends at 0 after six
  // customers have left unserved.
  EXPECT_EQ(gp->inLevelServedCustomers, 6);
  EXPECT_EQ(gp->targetCoins->text(), std::to_string(objective));
  // With the fixture's tip value of 0.2 and six customers the addition is 0.2 * 35 * 6 = 42, so an
  // objective of 90 would show as 132.
  EXPECT_EQ(gp->targetCoinsForStars->text(), FormatGeneral(0.2f * 35 * 6 + static_cast<float>(objective)));
  EXPECT_EQ(gp->rewardCoins->text(), "0");
  EXPECT_EQ(gp->itemPrice->text(), "Default");
  EXPECT_FALSE(gp->starOne->activeFlag() || gp->starTwo->activeFlag() || gp->starThree->activeFlag());
  EXPECT_EQ(ChildText(gp->pauseDialog.get(), "LevelNumber"), "3");
  EXPECT_EQ(ChildText(gp->pauseDialog.get(), "TargetCoins"), gp->targetCoins->text());
  EXPECT_EQ(ChildText(gp->pauseDialog.get(), "GoalCoins/TotalCoins"), gp->targetCoins->text());
  EXPECT_EQ(ChildText(gp->briefing.get(), "LevelNumber"), "3");
  EXPECT_EQ(gp->briefing_TargetCoins->text(), gp->targetCoins->text());
  EXPECT_TRUE(gp->BlackBG->activeFlag());
  EXPECT_TRUE(gp->briefing->activeFlag());
  EXPECT_EQ(world.clock().timeScale(), 0.0f);
  EXPECT_EQ(Gameplay::instance, gp);
  EXPECT_EQ(gp->FirstItem.get(), screen);

  // The briefing drops in on real time while the game clock stands still.
  for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
  // Sixty frames make one real second, yet at time scale 0 none of it reaches the game clock. The
  // zero position below is therefore reached by a tween that doesn't depend on game time.
  EXPECT_EQ(Now(), 0);
  EXPECT_EQ(gp->briefing->localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(gp->customersServed->text(), "0");

  // Drops the sounds recorded so far, so the check after Play can demand exactly the click
  // followed by the level music.
  world.audio().TakePlayed();
  Play();
  EXPECT_EQ(world.clock().timeScale(), 1.0f);
  EXPECT_FALSE(gp->BlackBG->activeFlag());
  EXPECT_FALSE(gp->briefing->activeFlag());
  // The count rises when a customer is sent to a window, not when one is served, so it already
  // reads 1 right after Play.
  EXPECT_EQ(gp->customersServed->text(), "1");
  EXPECT_TRUE(gm->rightWindowEngaged);
  EXPECT_THAT(world.audio().TakePlayed(), ElementsAre("click", "levelMusic"));
}

TEST_F(SetupTest, SoundOffAtLevelStartShowsTheMutedFace) {
  // Must be set before Enter, because the level start inside it chooses which of the two sound
  // buttons to show.
  sound->SoundOn = false;
  Enter(2, 5);
  EXPECT_TRUE(gp->SoundOffbtn->activeFlag());
  EXPECT_FALSE(gp->SoundOnbtn->activeFlag());
}

// The draw by level, customer count and saved "RecipeRange".
TEST_F(SetupTest, TheDrawFollowsTheLevelRules) {
  // The recipeType field also tells which lists hold the draw: 1 fills one item per customer, 2
  // fills a first and a second list.
  struct Case {
    int level, customers, range;
    std::set<int> allowed;
    int recipeType;
  };
  // Items 0 and 1 are the side items. The others run from 3 up to range - 1, so range 5 allows 3
  // and 4, and range 8 allows 3 to 7. Item 3 remains even when the range is 3.
  const Case cases[] = {
      {1, 3, 8, {3}, 1},         // the tutorial orders item 3 only
      {2, 40, 3, {0, 1, 3}, 1},  // range 3: every pizza is item 3
      {3, 40, 4, {0, 1, 3}, 1},  // range 4 still draws item 3 only
      {4, 40, 5, {0, 1, 3, 4}, 1},
      {2, 1, 8, {3, 4, 5, 6, 7}, 1},          // one customer: no side items
      {6, 40, 8, {0, 1, 3, 4, 5, 6, 7}, 2},   // two items each, never item 2
      {9, 40, 60, {0, 1, 3, 4, 5, 6, 7}, 2},  // a damaged range is kept to the eight items
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", range " + std::to_string(c.range));
    keys::RecipeRange.Set(store(), c.range);
    keys::unlockedLevels.Set(store(), 1);  // no unlock changes the range
    Enter(c.level, c.customers);
    std::vector<int> drawn = c.recipeType == 1 ? gp->typeOne_FirstItemSelected : gp->typeTwo_FirstItemSelected;
    if (c.recipeType == 2)
      drawn.insert(drawn.end(), gp->typeTwo_SecondItemSelected.begin(), gp->typeTwo_SecondItemSelected.end());
    // Two-item levels must give every customer both items: 40 customers on level 6 make 80 draws.
    ASSERT_EQ(drawn.size(), static_cast<std::size_t>(c.customers * c.recipeType));
    int objective = 0;
    std::set<int> seen;
    for (int p : drawn) {
      EXPECT_TRUE(c.allowed.count(p)) << "drew item " << p;
      objective += ValueOf(c.level, p);
      seen.insert(p);
    }
    // A draw for one or three customers can't be expected to cover its whole set, so coverage is
    // asked only of the large cases. Enter's fixed seed keeps the outcome the same on each run.
    if (c.customers >= 40) {
      EXPECT_EQ(seen, c.allowed);  // every allowed item turns up
    }
    EXPECT_EQ(gm->levelObjective, objective);
    EXPECT_EQ(gm->recipeType, c.recipeType);
    // All cases share one world. The zero-length step lets the destruction take effect without
    // moving the clock before the next screen is built.
    world.Destroy(screen);
    world.Step(0);
  }
}

TEST_F(SetupTest, SideItemsAreAboutHalfTheOrdersAndTheDrawRepeatsWithItsSeed) {
  Enter(2, 200, 11);
  const std::vector<int> first = gp->typeOne_FirstItemSelected;
  // Side items are numbers 0 and 1. Of 200 orders about 100 should be sides; the limits of 70 and
  // 130 lie more than four standard deviations from an even split.
  const int sides = static_cast<int>(std::count_if(first.begin(), first.end(), [](int p) { return p < 2; }));
  EXPECT_GT(sides, 70);
  EXPECT_LT(sides, 130);
  world.Destroy(screen);
  world.Step(0);
  // Enter reseeds the world's generator just before building the screen, so draws made by the
  // first level can't shift this one.
  Enter(2, 200, 11);
  EXPECT_EQ(gp->typeOne_FirstItemSelected, first);
  world.Destroy(screen);
  world.Step(0);
  Enter(2, 200, 12);
  EXPECT_NE(gp->typeOne_FirstItemSelected, first);
}

TEST_F(SetupTest, OutOfRangeLevelDrawsNothing) {
  Enter(11, 4);
  // Each also holds for an empty list, so this doesn't pin the list's length. The zero objective
  // below shows that a 0 left here is not charged as item 0.
  EXPECT_THAT(gp->typeOne_FirstItemSelected, Each(0));
  EXPECT_EQ(gm->levelObjective, 0);
  EXPECT_EQ(gp->targetCoins->text(), "0");
  Play();
  EXPECT_EQ(gp->customersServed->text(), "0");  // the scheduler ignores such a level
}

TEST_F(SetupTest, StarTargetWithoutTipsIsTheObjective) {
  // A zero tip value cancels the whole tip product, leaving the objective alone. It has to be set
  // before Enter, where the target is worked out.
  gm->tipValue = 0;
  Enter(1, 3);
  EXPECT_EQ(gm->levelObjective, 45);  // three chicken pizzas
  EXPECT_EQ(gp->targetCoinsForStars->text(), "45");
  EXPECT_EQ(FormatGeneral(542.5f), "542.5");
  // 0.2 * 35 * 7 is 49, plus 95 gives 144, printed without a decimal point. The next two lines
  // show the limit of seven significant digits: a seven-digit number is rounded to a whole one, an
  // eight-digit number switches to exponent form.
  EXPECT_EQ(FormatGeneral(0.2f * 35 * 7 + 95), "144");
  EXPECT_EQ(FormatGeneral(1234567.8f), "1234568");
  EXPECT_EQ(FormatGeneral(12345678.0f), "1.234568E+07");
}

// The level list's button is gone and GameManager has forgotten the numbers
// by the time the level starts: the screen took them when it was created.
TEST_F(SetupTest, TheChosenLevelIsReadWhenTheScreenIsMadeAndNeverAgain) {
  // Done by hand instead of through Enter, because the button and the stored numbers must vanish
  // between building the screen and its first step.
  Element* button = world.CreateElement("LevelButton");
  auto& props = button->AddComponent<LevelProperties>();
  props.levelNumber = 4;
  props.totalCustomersInLevel = 7;
  gm->SelectedLevelSet(button);
  screen = world.BuildFromPrefab(BuildGameplayScreen);
  gp = screen->GetComponent<Gameplay>();
  world.Destroy(button);
  gm->selectedLevelNumbers.reset();
  // The level start runs in this step, when both sources are already gone. Only values the screen
  // took at creation can still yield level 4 and 7 customers.
  world.Step(0);
  EXPECT_FALSE(gm->selectedLevel);
  EXPECT_EQ(gm->currentLevel, 4);
  EXPECT_EQ(gp->totalCustomers->text(), "7");
  EXPECT_EQ(gp->typeOne_FirstItemSelected.size(), 7u);
}

TEST_F(SetupTest, WithoutAChosenLevelTheScreenFallsBackAndSaysSo) {
  // No button is passed to SelectedLevelSet here, so the level comes from currentLevel and the
  // customer count falls back to 1.
  gm->currentLevel = 2;
  screen = world.BuildFromPrefab(BuildGameplayScreen);
  gp = screen->GetComponent<Gameplay>();
  world.Step(0);
  EXPECT_EQ(gp->totalCustomers->text(), "1");
  auto lines = world.log().TakeRecent();
  EXPECT_THAT(lines, Contains(::testing::HasSubstr("no level was chosen; playing level 2 with 1 customer")));
}

// Ingredient unlocks: the level played must be the highest unlocked one.
TEST_F(SetupTest, UnlocksHappenOnceOnTheirLevelAndAreCelebratedAtPlay) {
  // The unlocked field is the saved highest level, and the two "before" fields are flags saved
  // prior to entry. An unlock is expected at level start, a celebration only at Play.
  struct Case {
    int level, unlocked;
    const SavedKey* key;
    int keyBefore, celebratedBefore;
    bool unlocks, celebrates;
  };
  const Case cases[] = {
      {3, 3, &keys::unlockPaproni, 0, 0, true, true},
      {3, 3, &keys::unlockPaproni, 1, 1, false, false},    // a replay after the unlock
      {3, 3, &keys::unlockPaproni, 1, 0, false, true},     // unlocked but never celebrated
      {5, 6, &keys::unlockOliveMash, 0, 0, false, false},  // saved level beyond the played one
      {5, 5, &keys::unlockOliveMash, 0, 0, true, true},
      {9, 9, &keys::unlockBeef, 0, 0, true, true},
  };
  // Unlocked and celebrated are separate saved flags, which is how an ingredient can be unlocked
  // with its celebration still owed.
  const std::map<std::string_view, const SavedKey*> celebration = {
      {"unlockPaproni", &keys::CC}, {"unlockOliveMash", &keys::TC}, {"unlockBeef", &keys::BeC}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key->name) + " on level " + std::to_string(c.level));
    // The rows share one store, so flags set by an earlier row must be cleared before this row's
    // own values are written.
    for (const SavedKey* k :
         {&keys::unlockPaproni, &keys::unlockOliveMash, &keys::unlockBeef, &keys::CC, &keys::TC, &keys::BeC})
      k->Set(store(), 0);
    // Starting from 4 makes an unlock visible as exactly one step, to 5.
    keys::RecipeRange.Set(store(), 4);
    keys::unlockedLevels.Set(store(), c.unlocked);
    c.key->Set(store(), c.keyBefore);
    celebration.at(c.key->name)->Set(store(), c.celebratedBefore);
    Enter(c.level, 2);
    std::vector<Element*> shown;
    if (c.key == &keys::unlockPaproni) shown = {gp->PaproniUnlock.get()};
    // One flag covers two ingredients here, so both elements must appear together.
    if (c.key == &keys::unlockOliveMash) shown = {gp->OliveUnlock.get(), gp->MashroomUnlock.get()};
    if (c.key == &keys::unlockBeef) shown = {gp->BeefUnlock.get()};
    // Checked before Play, since the key and the range already change when the level starts.
    EXPECT_EQ(c.key->Get(store()), c.unlocks ? 1 : c.keyBefore);
    EXPECT_EQ(keys::RecipeRange.Get(store()), c.unlocks ? 5 : 4);
    world.audio().TakePlayed();
    Play();
    // Visibility follows the saved flag rather than a fresh unlock: a replay still shows the
    // ingredient, but without celebrating.
    const bool isUnlocked = c.key->Get(store()) == 1;
    for (Element* e : shown) {
      EXPECT_EQ(e->activeFlag(), isUnlocked);
      EXPECT_EQ(e->FindChild("Celeberation")->activeFlag(), c.celebrates);
    }
    EXPECT_EQ(celebration.at(c.key->name)->Get(store()), c.celebrates ? 1 : c.celebratedBefore);
    auto played = world.audio().TakePlayed();
    // One sparkle per celebration, even for the flag that reveals two elements.
    EXPECT_EQ(std::count(played.begin(), played.end(), "sparkle"), c.celebrates ? 1 : 0);
    EXPECT_FALSE(gp->FishUnlock->activeFlag());  // never unlocked here: hidden at Play
    world.Destroy(screen);
    world.Step(0);
  }
}

}  // namespace
}  // namespace ovr::test_support
