// The level list: the first visit of a fresh install, locks and best stars,
// taps on locked and unlocked levels, the loading of about 5 s, the back
// button and the back key, and the second, simpler pair of menu screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/particle_manager.h"
#include "core/saved_keys.h"
#include "frontend/ui_level_selection.h"
#include "platform/ui.h"
#include "tests/unit/support/game_fixture.h"

namespace ovr {
namespace {

using testing_util::GameFixture;
using Requests = std::vector<std::string>;

// Drives the level list the way a player does: taps on element paths move the game on, and each
// test then reads what the taps left in the saved keys, the screen stack, the ad requests and the
// played sounds. The tests begin on the start screen and set saved keys before OpenList, which
// leaves the list open with the earlier requests and sounds already taken, so later checks see
// only what their own taps caused. The interstitial shown on the way in is used up, so a test that
// expects another one calls NextAdLoads first.
struct LevelListTest : GameFixture {
  void SetUp() override { PastSplash(); }
  // The network takes a moment to load the next interstitial after one was shown.
  void NextAdLoads() { Frames(1); }
  // Opens the level list with these saved keys in place.
  void OpenList() {
    Tap("Root/MainMenu/Play");
    // The game clock stands still under an ad, so the one Play asked for has to go before the list
    // can run. The result is ignored here; tests that depend on an ad assert it.
    CloseAd();
    AdShows();
    world->audio().TakePlayed();
  }
  std::string Level(int n) const { return "Root/LevelSelection/Levels/Level" + std::to_string(n); }
  // At gives null for a screen that is not there, so call this only while the list is open.
  UILevelSelection* List() const { return At("Root/LevelSelection")->GetComponent<UILevelSelection>(); }
  int ShownHints() const {
    int shown = 0;
    Element* hints = At("Root/LevelSelection/LoadingPanel/Dialog/Hints");
    for (std::size_t i = 0; i < hints->childCount(); ++i) shown += hints->GetChild(i)->activeFlag() ? 1 : 0;
    return shown;
  }
};

TEST_F(LevelListTest, TheFirstVisitOfAFreshInstallUnlocksLevelOneAndPlaysItsAnimationOnce) {
  // Nothing has written the key by the time the start screen stands, so the 1 read below comes
  // from opening the list.
  EXPECT_FALSE(keys::unlockedLevels.Exists(*store));
  OpenList();
  EXPECT_EQ(keys::unlockedLevels.Get(*store), 1);
  EXPECT_EQ(keys::isUnlockShown.Get(*store), 1);
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    // Each button shows exactly one of its two faces; the pair of checks fails if both or neither
    // are on.
    EXPECT_EQ(Shown(Level(n) + "/Unlock"), n == 1);
    EXPECT_EQ(Shown(Level(n) + "/Lock"), n != 1);
  }
  auto* animation = At(Level(1) + "/Unlock")->GetComponent<Animation>();
  EXPECT_TRUE(animation->enabled());
  EXPECT_EQ(animation->playing(), UILevelSelection::kUnlockClip);
  // One second is enough for the clip to end, so the scale read below is the resting one and not a
  // frame of the animation.
  Frames(1);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_FLOAT_EQ(At(Level(1))->localScale().x, 1) << "the button settles at its size";

  Tap("Root/LevelSelection/Back");
  OpenList();
  // The button is looked up again because going back removed the first list; the pointer taken
  // above belongs to that old copy.
  EXPECT_FALSE(At(Level(1) + "/Unlock")->GetComponent<Animation>()->isPlaying()) << "shown once";
}

TEST_F(LevelListTest, LocksAndStarsFollowTheSavedProgress) {
  keys::unlockedLevels.Set(*store, 3);
  keys::isUnlockShown.Set(*store, 0);  // level 3 was just unlocked
  store->SetInt(keys::StarsKey(2), 2);
  store->SetInt(keys::StarsKey(3), 7);  // damaged: never more than the button's three
  OpenList();
  struct Case {
    int level;
    bool unlocked;
    int stars;
  };
  // Level 2 has 2 saved stars, so Star1 and Star2 show and Star3 does not. Level 3 has 7 saved and
  // shows all three. Level 4 is the first one past the saved progress.
  for (const Case& c : {Case{1, true, 0}, Case{2, true, 2}, Case{3, true, 3}, Case{4, false, 0}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(Shown(Level(c.level) + "/Unlock"), c.unlocked);
    EXPECT_EQ(Shown(Level(c.level) + "/Lock"), !c.unlocked);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(Shown(Level(c.level) + "/Stars/Star" + std::to_string(k)), k <= c.stars);
  }
  EXPECT_TRUE(At(Level(3) + "/Unlock")->GetComponent<Animation>()->isPlaying()) << "the newest level";
  EXPECT_FALSE(At(Level(2) + "/Unlock")->GetComponent<Animation>()->isPlaying());
}

TEST_F(LevelListTest, ATapOnALockedLevelSavesNothingAndStillAsksForAnInterstitial) {
  keys::unlockedLevels.Set(*store, 3);
  OpenList();
  NextAdLoads();
  // A copy of every saved key, so that a write to any of them by the tap is noticed, not just to
  // the level number.
  const auto before = store->All();
  Tap(Level(4));
  EXPECT_EQ(store->All(), before);
  EXPECT_FALSE(Shown("Root/LevelSelection/LoadingPanel"));
  EXPECT_FALSE(GameManager::Instance()->selectedLevelNumbers) << "a locked level is never chosen";
  EXPECT_EQ(AdShows(), Requests{"show interstitial"});
  EXPECT_TRUE(CloseAd());
  EXPECT_EQ(world->audio().TakePlayed(), Requests{});
  // Longer than the loading of about 5 s: a load started by mistake would have put the level on
  // the stack by now.
  Frames(6);
  EXPECT_EQ(Stack(), "MainMenu > LevelSelection");
}

TEST_F(LevelListTest, ALockedLevelSaysWhichLevelOpensItOnceTheAdIsClosed) {
  keys::unlockedLevels.Set(*store, 3);
  keys::TotalCoins.Set(*store, 345);
  OpenList();
  EXPECT_EQ(At("Root/LevelSelection/SavedCoins/TotalCoins")->GetComponent<Text>()->text(), "345");
  NextAdLoads();
  const std::string note = "Root/LevelSelection/LockedNote";
  EXPECT_FALSE(Shown(note));
  Tap(Level(7));
  ASSERT_TRUE(CloseAd());
  ASSERT_TRUE(Shown(note));
  EXPECT_EQ(At(note + "/Text")->GetComponent<Text>()->text(), "Pass level 6 to open it");
  // The two waits stop 0.2 s before and 0.2 s after the note's time, which leaves room for whole
  // frames on either side.
  Frames(UILevelSelection::kLockedNoteSeconds - 0.2);
  EXPECT_TRUE(Shown(note));
  Frames(0.4);
  EXPECT_FALSE(Shown(note));
  Tap(Level(2));
  EXPECT_FALSE(Shown(note)) << "an open level starts loading, with no note";
}

TEST_F(LevelListTest, ATapOnAnUnlockedLevelLoadsItInAboutFiveSeconds) {
  keys::unlockedLevels.Set(*store, 3);
  OpenList();
  NextAdLoads();
  Tap(Level(2));
  EXPECT_EQ(keys::levelNumber.Get(*store), 2);
  EXPECT_TRUE(Shown("Root/LevelSelection/LoadingPanel"));
  EXPECT_EQ(ShownHints(), 1);
  EXPECT_EQ(AdShows(), Requests{"show interstitial"});
  EXPECT_TRUE(CloseAd());
  EXPECT_EQ(world->audio().TakePlayed(), Requests{"click"});
  EXPECT_FALSE(List()->isLevelClicked);
  // Asks what a real tap at this point would land on, since Tap itself goes to the named element
  // whatever covers it.
  EXPECT_EQ(world->input().HitTest({960, 300}), At("Root/LevelSelection/LoadingPanel/BlackBG"))
      << "the loading panel takes every tap";

  // A second tap during the loading (a script's tap reaches past the
  // backdrop) asks for an interstitial and starts nothing else.
  NextAdLoads();
  // Another unlocked level than the first, so a second choice would show as a changed level
  // number.
  Tap(Level(1));
  EXPECT_EQ(keys::levelNumber.Get(*store), 2);
  EXPECT_EQ(AdShows(), Requests{"show interstitial"});
  EXPECT_TRUE(CloseAd());
  EXPECT_EQ(ShownHints(), 1);

  // The second spent in NextAdLoads already counted towards the loading, so about 1 + 3.7 = 4.7 s
  // have run here and the bar is nearly full. The 0.4 s further down brings it to about 5.1 s,
  // past the end.
  Frames(3.7);  // the game clock stood still under the ads
  EXPECT_EQ(Stack(), "MainMenu > LevelSelection");
  EXPECT_NEAR(
      At("Root/LevelSelection/LoadingPanel/Dialog/LoadingBarFrame/LoadingBaar")->GetComponent<Image>()->fillAmount(),
      0.96f, 0.02f);
  Frames(0.4);
  EXPECT_EQ(Stack(), "MainMenu > LevelSelection > GamePlayScene");
  ASSERT_TRUE(GameManager::Instance()->selectedLevelNumbers);
  EXPECT_EQ(GameManager::Instance()->selectedLevelNumbers->levelNumber, 2);
}

TEST_F(LevelListTest, TheHintIsDrawnFromTheGameRandomSource) {
  std::vector<int> picks;
  for (int seed = 1; seed <= 8; ++seed) {
    // Seeded before the tap that draws the hint, with another seed in each round, so the picks are
    // the same on every run of the test.
    world->random().Seed(static_cast<uint64_t>(seed));
    OpenList();
    Tap(Level(1));
    CloseAd();
    Element* hints = At("Root/LevelSelection/LoadingPanel/Dialog/Hints");
    for (std::size_t i = 0; i < hints->childCount(); ++i)
      if (hints->GetChild(i)->activeFlag()) picks.push_back(static_cast<int>(i));
    // Leaves in the middle of the loading, so the next round gets a new list with no hint chosen
    // yet.
    Tap("Root/LevelSelection/Back");
  }
  // One pick for each of the eight rounds; a round showing no hint or two would normally change
  // the total.
  ASSERT_EQ(picks.size(), 8u);
  EXPECT_NE(std::count(picks.begin(), picks.end(), picks[0]), 8) << "not always the same hint";
}

TEST_F(LevelListTest, BackButtonAndBackKeyReturnToAFreshStartScreen) {
  for (bool key : {false, true}) {
    SCOPED_TRACE(key ? "back key" : "back button");
    OpenList();
    if (key)
      BackKey();
    else
      Tap("Root/LevelSelection/Back");
    EXPECT_EQ(Stack(), "MainMenu");
    // Only the new start screen is left under the root: neither the list nor the earlier start
    // screen stays behind.
    EXPECT_EQ(At("Root")->childCount(), 1u);
    Frames(0.1);
    // The key makes the same click as the button. OpenList took the earlier sounds, so these two
    // belong to the return alone.
    EXPECT_EQ(world->audio().TakePlayed(), (Requests{"click", "menuMusic"}));
  }
}

TEST_F(LevelListTest, TheSimpleMenusGoToLevelPlayAndBack) {
  MenuManager* menus = MenuManager::Instance();
  menus->PushMenu(GameState::MainMenuScene);
  world->Settle();
  EXPECT_EQ(Stack(), "MainMenu > MainMenuScene");
  Tap("Root/MainMenuScene/Play");
  EXPECT_EQ(Stack(), "MainMenu > MainMenuScene > SelectionScene");
  // The particle manager holds the effect, not the screen, so this pointer can still be read after
  // the screen has closed.
  Element* effect = ParticleManager::Instance()->LevelCompleted.get();
  EXPECT_TRUE(effect->activeFlag());
  Tap("Root/SelectionScene/Back");
  EXPECT_EQ(Stack(), "MainMenu > MainMenuScene");
  EXPECT_FALSE(effect->activeFlag());
  Tap("Root/MainMenuScene/Play");
  Tap("Root/SelectionScene/GoAhead");
  EXPECT_EQ(Stack(), "MainMenu > MainMenuScene > SelectionScene > GamePlayScene");
  EXPECT_FALSE(effect->activeFlag());
}

}  // namespace
}  // namespace ovr
