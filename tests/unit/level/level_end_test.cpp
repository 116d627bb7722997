// The end of a level on one level screen: pass or fail, the offer of an
// extra customer, the rate prompt, the saved coins, best stars and unlocks,
// credited once whatever the taps; pause and the back key's rules.
#include <gmock/gmock.h>

#include <functional>
#include <limits>
#include <vector>

#include "level/level_ads.h"
#include "level/no_video_note.h"
#include "platform/setting_keys.h"
#include "platform/settings.h"
#include "unit/support/level_fixture.h"

namespace ovr::test_support {
namespace {

using ::testing::ElementsAre;

// Ads that are always at hand; a rewarded video pays out when the test says.
struct FakeAds : LevelAds {
  bool available = true;
  int interstitials = 0;
  std::vector<std::function<void()>> videos;  // reward actions of videos being watched
  bool IsRewardedVideoAvailable() override { return available; }
  void ShowRewardedVideo(const Object&, std::function<void()> onReward) override {
    videos.push_back(std::move(onReward));
  }
  void ShowInterstitial() override { ++interstitials; }
  void WatchToTheEnd() {
    auto watched = std::move(videos);
    videos.clear();
    for (auto& reward : watched) reward();
  }
};

enum class Result { Pass, Fail, Offer, RateUs };

class LevelEndTest : public LevelFixture {
 protected:
  FakeAds ads;

  MemoryStore& memory() { return dynamic_cast<MemoryStore&>(store()); }

  void Begin(int level = 3, int customers = 5) {
    Enter(level, customers);
    gp->ads = &ads;
    Play();
  }
  // Ends the level with these earnings against an objective of 100, the
  // given number of customers lost and star marks earned.
  void EndWith(int earned, int tips, int lost, int marks) {
    gp->targetCoins->setText("100");
    gp->EarnedCoins->setText(std::to_string(earned));
    gp->rewardCoins->setText(std::to_string(tips));
    gp->inLevelServedCustomers = Label(gp->totalCustomers) - lost;
    Handle<Element>* bar[] = {&gp->starOne, &gp->starTwo, &gp->starThree};
    for (int k = 0; k < 3; ++k) (*bar[k])->SetActive(k < marks);
    gp->OnGameEnd();
  }
  // Advances real time (the clock may stand still).
  void Frames(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Step(1.0 / 60);
  }
  bool Shown(const Handle<Element>& e) const { return e->activeFlag(); }
  std::vector<Result> Open() const {
    std::vector<Result> out;
    if (Shown(gp->levelPass)) out.push_back(Result::Pass);
    if (Shown(gp->levelFail)) out.push_back(Result::Fail);
    if (Shown(gp->levelFailExtraCustomerDialog)) out.push_back(Result::Offer);
    if (Shown(gp->RateUsDialog)) out.push_back(Result::RateUs);
    return out;
  }
  int Coins() { return keys::TotalCoins.Get(store()); }
  int CommittedCoins() {
    for (auto& [k, v] : memory().Committed())
      if (k == "TotalCoins") return v;
    return 0;
  }
  void TapIn(Handle<Element>& dialog, const char* button) {
    Element* e = dialog->Find(button);
    ASSERT_NE(e, nullptr) << button;
    ASSERT_TRUE(world.input().Click(*e)) << button;
    world.Settle();
  }
};

// Pass or fail from the earnings alone; the offer only after a narrow fail
// with a video at hand and no extra customer yet; the rate prompt on every
// second pass of the run while "RateUs" is 0.
TEST_F(LevelEndTest, TheResultFollowsEarningsLossesAdsAndTheRateCounter) {
  struct Case {
    const char* what;
    int earned, lost;
    bool video, extraGiven;
    int rateUs, passesBefore;
    Result shown;
    int coins;  // credited (tips are 7)
    bool ended;
  };
  const Case cases[] = {
      {"earnings equal to the objective pass", 100, 3, true, false, 1, 0, Result::Pass, 107, true},
      {"two lost: the fail is at once", 99, 2, true, false, 1, 0, Result::Fail, 99, true},
      {"one lost: the offer, nothing saved", 99, 1, true, false, 1, 0, Result::Offer, 0, false},
      {"none lost: the offer", 40, 0, true, false, 1, 0, Result::Offer, 0, false},
      {"no video: the fail", 99, 1, false, false, 1, 0, Result::Fail, 99, true},
      {"after the extra customer: no second offer", 99, 1, true, true, 1, 0, Result::Fail, 99, true},
      {"second pass of the run: the prompt", 120, 0, true, false, 0, 1, Result::RateUs, 0, true},
      {"first pass of the run: the pass", 120, 0, true, false, 0, 0, Result::Pass, 127, true},
      {"third pass: the pass", 120, 0, true, false, 0, 2, Result::Pass, 127, true},
      {"fourth pass: the prompt", 120, 0, true, false, 0, 3, Result::RateUs, 0, true},
      {"rated already: the pass", 120, 0, true, false, 1, 1, Result::Pass, 127, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    keys::RateUs.Set(store(), c.rateUs);
    keys::TotalCoins.Set(store(), 0);
    gm->rateUsCount = c.passesBefore;
    Begin();
    ads.available = c.video;
    gp->isExtraCustomer = c.extraGiven;
    EndWith(c.earned, 7, c.lost, 2);
    EXPECT_THAT(Open(), ElementsAre(c.shown));
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(CommittedCoins(), c.coins) << "credited coins are flushed";
    EXPECT_EQ(gp->IsGameEnd, c.ended);
    EXPECT_TRUE(Shown(gp->BlackBG));
    world.Destroy(screen);
    world.Settle();
  }
}

// Declining the offer credits the earnings (not the tips) once, as a plain
// fail does, and sets the end so the machines stop; time runs again.
TEST_F(LevelEndTest, DecliningTheOfferCreditsTheEarningsOnce) {
  Begin();
  EndWith(90, 12, 1, 1);
  ASSERT_THAT(Open(), ElementsAre(Result::Offer));
  Frames(0.6);  // the offer has dropped in: time stands still behind it
  EXPECT_EQ(world.clock().timeScale(), 0);
  TapIn(gp->levelFailExtraCustomerDialog, "Close");
  EXPECT_THAT(Open(), ElementsAre(Result::Fail));
  EXPECT_EQ(Coins(), 90);
  EXPECT_EQ(CommittedCoins(), 90);
  EXPECT_TRUE(gp->IsGameEnd);
  EXPECT_EQ(world.clock().timeScale(), 1);
  EXPECT_EQ(gp->levelFail_EarnedCoins->text(), "90");
  EXPECT_EQ(gp->levelFail_GoalEarnedCoins->text(), "90");
  EXPECT_EQ(gp->levelFail_TargetCoins->text(), "100");

  // Again by any route: nothing more.
  gp->OnCrossBtnOnFail();
  gp->OnGameEnd();
  ads.WatchToTheEnd();
  EXPECT_EQ(Coins(), 90);
}

// The video grants one more customer at the right window; when that
// customer is done the level ends again with no second offer. A reward for
// an offer already declined changes nothing.
TEST_F(LevelEndTest, TheWatchedVideoBringsOneMoreCustomerAndNoSecondOffer) {
  Begin(3, 1);
  Advance(53.1, 30);  // the only customer has walked away unserved
  ASSERT_THAT(Open(), ElementsAre(Result::Offer));
  Frames(0.6);
  TapIn(gp->levelFailExtraCustomerDialog, "VideoBtn");
  EXPECT_EQ(gp->rewardedBtnName, "VideoBtn");
  EXPECT_EQ(gm->rightWindowEngaged, false) << "nothing happens before the video is watched";
  ads.WatchToTheEnd();
  EXPECT_TRUE(gp->isExtraCustomer);
  EXPECT_THAT(Open(), ::testing::IsEmpty());
  EXPECT_FALSE(Shown(gp->BlackBG));
  EXPECT_EQ(world.clock().timeScale(), 1);
  EXPECT_EQ(gp->totalCustomers->text(), "2");
  Frames(1.3);
  EXPECT_TRUE(gm->rightWindowEngaged);
  EXPECT_EQ(gp->customersServed->text(), "2");
  EXPECT_EQ(Props(0)->typeOne_FirstItemSelected->name(), "Leg") << "RecipeRange 3: position 2";

  Frames(60);  // the extra customer leaves too: a plain fail
  EXPECT_THAT(Open(), ElementsAre(Result::Fail));
  EXPECT_TRUE(gp->IsGameEnd);
}

// With no video ready the tap still asks for one, as the rules say, and the
// panel says for a moment that there is none; with one ready it says nothing.
TEST_F(LevelEndTest, AVideoButtonSaysSoWhenNoVideoIsReady) {
  Begin();
  EndWith(90, 0, 1, 0);
  Element* note = gp->levelFailExtraCustomerDialog->Find("NoVideo");
  ASSERT_NE(note, nullptr);
  TapIn(gp->levelFailExtraCustomerDialog, "VideoBtn");
  EXPECT_FALSE(note->activeFlag()) << "a video is at hand";
  ads.videos.clear();
  ads.available = false;
  TapIn(gp->levelFailExtraCustomerDialog, "VideoBtn");
  EXPECT_EQ(ads.videos.size(), 1u) << "the request is made all the same";
  EXPECT_TRUE(note->activeFlag());
  Frames(NoVideoNote::kSeconds - 0.1);  // on real time: the clock stands still after the end
  EXPECT_TRUE(note->activeFlag());
  Frames(0.2);
  EXPECT_FALSE(note->activeFlag());
}

TEST_F(LevelEndTest, ALateRewardAfterDecliningIsIgnored) {
  Begin();
  EndWith(90, 0, 1, 0);
  gp->RequestRewardedVideo(gp->levelFailExtraCustomerDialog->Find("VideoBtn"));
  gp->OnCrossBtnOnFail();
  ads.WatchToTheEnd();
  EXPECT_FALSE(gp->isExtraCustomer);
  EXPECT_THAT(Open(), ElementsAre(Result::Fail));
  EXPECT_EQ(gp->totalCustomers->text(), "5");
}

// Either answer to the rate prompt goes on to the pass dialog, which credits
// coins and tips once: a second tap, back during the reveals, or a later
// CompletePanel add nothing.
TEST_F(LevelEndTest, ARatePromptTurnCreditsThePassOnceWhateverTheTaps) {
  for (const char* button : {"Rate", "Later"}) {
    SCOPED_TRACE(button);
    keys::RateUs.Set(store(), 0);
    keys::TotalCoins.Set(store(), 50);
    gm->rateUsCount = 1;
    Begin();
    EndWith(100, 20, 0, 3);
    ASSERT_THAT(Open(), ElementsAre(Result::RateUs));
    EXPECT_EQ(Coins(), 50) << "nothing before an answer";
    TapIn(gp->RateUsDialog, button);
    EXPECT_THAT(Open(), ElementsAre(Result::Pass));
    EXPECT_EQ(Coins(), 170);
    EXPECT_EQ(keys::RateUs.Get(store()), std::string(button) == "Rate" ? 1 : 0);
    gp->OnRateUsButton();
    gp->CompletePanel();
    gp->OnBackBtnPress();
    gp->OnGameEnd();
    EXPECT_EQ(Coins(), 170);
    EXPECT_EQ(gp->pauseCount, 0) << "back does nothing over the pass dialog";
    world.Destroy(screen);
    world.Settle();
  }
  auto* urls = dynamic_cast<RecordingUrlOpener*>(&world.urls());
  ASSERT_NE(urls, nullptr);
  ASSERT_FALSE(urls->opened.empty());
  EXPECT_EQ(urls->opened.front(), world.settings().Get(setting::kRateUsUrl));
}

// "RateUs" is kept only when the store page could be handed to the system's
// opener: without one the prompt comes back after a later pass.
TEST_F(LevelEndTest, ARatePageThatCouldNotOpenLeavesThePromptToComeBack) {
  auto* urls = dynamic_cast<RecordingUrlOpener*>(&world.urls());
  ASSERT_NE(urls, nullptr);
  urls->openerMissing = true;
  keys::RateUs.Set(store(), 0);
  gm->rateUsCount = 1;
  Begin();
  EndWith(100, 20, 0, 3);
  ASSERT_THAT(Open(), ElementsAre(Result::RateUs));
  TapIn(gp->RateUsDialog, "Rate");
  EXPECT_THAT(Open(), ElementsAre(Result::Pass));
  EXPECT_EQ(keys::RateUs.Get(store()), 0);
  EXPECT_EQ(urls->TakeFailures(), 1) << "the screen's notice hears of it";
}

// Best stars only grow; passing the highest unlocked level opens the next,
// except level 10; passing an older level unlocks nothing.
TEST_F(LevelEndTest, BestStarsOnlyGrowAndOnlyTheHighestLevelUnlocksTheNext) {
  struct Case {
    int level, unlocked, starsBefore, marks;
    int starsAfter, unlockedAfter, unlockShown;
  };
  const Case cases[] = {
      {4, 4, 3, 2, 3, 5, 0},                            // a weaker pass keeps the best
      {4, 4, 1, 3, 3, 5, 0}, {4, 6, 0, 1, 1, 6, 1},     // an older level
      {2, 2, 2, 1, 2, 3, 0}, {10, 10, 0, 3, 3, 10, 1},  // the last level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " marks " + std::to_string(c.marks));
    keys::RateUs.Set(store(), 1);
    keys::unlockedLevels.Set(store(), c.unlocked);
    keys::isUnlockShown.Set(store(), 1);
    store().SetInt(keys::StarsKey(c.level), c.starsBefore);
    Begin(c.level, 6);
    EndWith(100, 0, 0, c.marks);
    EXPECT_THAT(Open(), ElementsAre(Result::Pass));
    EXPECT_EQ(store().GetInt(keys::StarsKey(c.level)), c.starsAfter);
    EXPECT_EQ(keys::unlockedLevels.Get(store()), c.unlockedAfter);
    EXPECT_EQ(keys::isUnlockShown.Get(store()), c.unlockShown);
    world.Destroy(screen);
    world.Settle();
  }
}

// The pass dialog shows the coins and tips earned and reveals its stars at
// 0.4, 1.3 and 2.2 s of game time with one sparkle; two marks reveal two stars.
TEST_F(LevelEndTest, ThePassDialogRevealsTheEarnedStarsOnGameTime) {
  keys::RateUs.Set(store(), 1);
  Begin();
  EndWith(110, 23, 0, 2);
  EXPECT_EQ(gp->levelPass_EarnedCoins->text(), "110");
  EXPECT_EQ(gp->levelPass_Tips->text(), "23");
  world.audio().TakePlayed();
  const int64_t t0 = Now();
  auto shown = [&] {
    return std::vector<bool>{Shown(gp->levelPass_Star1), Shown(gp->levelPass_Star2), Shown(gp->levelPass_Star3)};
  };
  std::vector<std::pair<double, std::vector<bool>>> seen;
  while (Now() < t0 + Us(3)) {
    auto before = shown();
    world.Step(1.0 / 50);
    if (shown() != before) seen.push_back({(Now() - t0) / 1e6, shown()});
  }
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0].first, 0.4, 1e-9);
  EXPECT_NEAR(seen[1].first, 1.3, 1e-9);
  EXPECT_THAT(seen[1].second, ElementsAre(true, true, false));
  EXPECT_THAT(world.audio().TakePlayed(), ElementsAre("sparkle"));
}

// The first pause of a level shows an interstitial, later ones do not; the
// clock stops and the dialog shows the earnings; resume starts it again.
TEST_F(LevelEndTest, OnlyTheFirstPauseShowsAnInterstitial) {
  Begin();
  gp->EarnedCoins->setText("35");
  for (int i = 1; i <= 3; ++i) {
    gp->OnPause();
    EXPECT_EQ(ads.interstitials, 1);
    EXPECT_EQ(gp->pauseCount, i);
    EXPECT_EQ(world.clock().timeScale(), 0);
    EXPECT_TRUE(Shown(gp->pauseDialog));
    EXPECT_EQ(gp->pauseDialog->Find("GoalCoins/EarnedCoins")->GetComponent<Text>()->text(), "35");
    TapIn(gp->pauseDialog, "Resume");
    EXPECT_FALSE(Shown(gp->pauseDialog));
    EXPECT_FALSE(Shown(gp->BlackBG));
    EXPECT_EQ(world.clock().timeScale(), 1);
  }
}

// A pause opened over the briefing resumes to the briefing: the clock stays
// stopped and the backdrop keeps the kitchen out of reach until Play.
TEST_F(LevelEndTest, ResumingAPauseOpenedOverTheBriefingKeepsTheBriefing) {
  Enter(3, 5);
  gp->ads = &ads;
  gp->OnBackBtnPress();
  EXPECT_TRUE(Shown(gp->pauseDialog));
  TapIn(gp->pauseDialog, "Resume");
  EXPECT_TRUE(Shown(gp->briefing));
  EXPECT_TRUE(Shown(gp->BlackBG));
  EXPECT_EQ(world.clock().timeScale(), 0);
  Play();
  EXPECT_EQ(world.clock().timeScale(), 1);
}

// The back key, first rule that applies: the upgrade dialog keeps it, the
// market is closed, a result dialog or the offer keeps it; anything else
// pauses, also an open pause dialog, the briefing and the rate prompt.
TEST_F(LevelEndTest, TheBackKeyFollowsItsRulesInEveryState) {
  struct Case {
    const char* state;
    std::function<void()> enter;
    bool pauses;
  };
  const Case cases[] = {
      {"playing", [] {}, true},
      {"paused", [this] { gp->OnPause(); }, true},
      {"rate prompt",
       [this] {
         gm->rateUsCount = 1;
         EndWith(100, 0, 0, 1);
       },
       true},
      {"pass dialog", [this] { EndWith(100, 0, 0, 1); }, false},
      {"fail dialog", [this] { EndWith(10, 0, 3, 0); }, false},
      {"offer", [this] { EndWith(90, 0, 1, 0); }, false},
      {"upgrade dialog", [this] { gp->upgradeDialog->SetActive(true); }, false},
      {"market", [this] { gp->OnMarket(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    keys::RateUs.Set(store(), 0);
    gm->rateUsCount = 0;
    Begin();
    c.enter();
    const int before = gp->pauseCount;
    gp->OnBackBtnPress();
    EXPECT_EQ(gp->pauseCount, before + (c.pauses ? 1 : 0));
    if (c.pauses) {
      EXPECT_TRUE(Shown(gp->pauseDialog));
      EXPECT_EQ(world.clock().timeScale(), 0);
    }
    if (std::string(c.state) == "market") {
      Frames(1);
      EXPECT_FALSE(gp->IsMarketOpen()) << "the back key closes the market";
    }
    world.Destroy(screen);
    world.Settle();
  }
}

// The coin reward of the market's video: 20 coins, flushed, on the market's
// label and in its listing; the coin panel shows.
TEST_F(LevelEndTest, TheMarketVideoPaysTwentyCoins) {
  keys::TotalCoins.Set(store(), 65);
  Begin();
  gp->OnMarket();
  Button* chicken = gp->Market->FindChild("Chicken")->GetComponent<Button>();  // 80 coins
  ASSERT_FALSE(chicken->interactable());
  Element* button = gp->GetCoinPanel->Find("RewardedVideo");
  ASSERT_NE(button, nullptr);
  gp->RequestRewardedVideo(button);
  ads.WatchToTheEnd();
  EXPECT_EQ(Coins(), 85);
  EXPECT_EQ(CommittedCoins(), 85);
  EXPECT_EQ(gp->Market->Find("TotalCoinsBG/TotalCoins")->GetComponent<Text>()->text(), "85");
  EXPECT_TRUE(chicken->interactable()) << "the listing reflects the new balance";
  EXPECT_TRUE(Shown(gp->GetCoinPanel));
  EXPECT_FALSE(gp->isExtraCustomer);
}

// A saved total near the top of the 32-bit range (a damaged or edited store)
// stops at the top instead of wrapping round to a negative balance.
TEST_F(LevelEndTest, CreditsStopAtTheLargestTotal) {
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* what;
    int earned, lost;
  };
  for (const Case& c : {Case{"a pass", 100, 3}, Case{"a fail", 99, 2}}) {
    SCOPED_TRACE(c.what);
    keys::RateUs.Set(store(), 1);
    keys::TotalCoins.Set(store(), kTop - 20);
    Begin();
    EndWith(c.earned, 7, c.lost, 2);
    EXPECT_EQ(Coins(), kTop);
    world.Destroy(screen);
    world.Settle();
  }
  keys::TotalCoins.Set(store(), kTop - 5);
  Begin();
  gp->OnMarket();
  gp->RequestRewardedVideo(gp->GetCoinPanel->Find("RewardedVideo"));
  ads.WatchToTheEnd();
  EXPECT_EQ(Coins(), kTop);
  EXPECT_EQ(gp->Market->Find("TotalCoinsBG/TotalCoins")->GetComponent<Text>()->text(), std::to_string(kTop));
}

}  // namespace
}  // namespace ovr::test_support
