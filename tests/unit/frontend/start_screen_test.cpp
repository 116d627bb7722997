// The start screen: the sound button for a muted game, "isUnlockShown"
// written once, the exit dialog and the back key, play, more games, and the
// title fill with the blinking chef.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/saved_keys.h"
#include "core/sound_manager.h"
#include "frontend/main_menu_char_eyes.h"
#include "frontend/start_scene.h"
#include "platform/setting_keys.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "tests/unit/support/game_fixture.h"
#include "unit/support/outcome_check.h"

namespace ovr {
namespace {

using testing_util::GameFixture;
using Requests = std::vector<std::string>;

struct StartScreenTest : GameFixture {
  void SetUp() override {
    PastSplash();
    AdShows();
  }
  // Back to the level list and back again: a new copy of the start screen.
  void NewStartScreen() {
    Tap("Root/MainMenu/Play");
    CloseAd();
    Tap("Root/LevelSelection/Back");  // the new copy starts at once
    AdShows();
  }
  float Fill(const std::string& path) { return At(path)->GetComponent<Image>()->fillAmount(); }
};

TEST_F(StartScreenTest, AMutedGameShowsTheSoundOffButtonOnANewStartScreen) {
  EXPECT_TRUE(Shown("Root/MainMenu/SoundOn"));
  EXPECT_FALSE(Shown("Root/MainMenu/SoundOff"));
  Tap("Root/MainMenu/SoundOn");
  EXPECT_FALSE(SoundManager::Instance()->SoundOn);
  EXPECT_FALSE(Shown("Root/MainMenu/SoundOn")) << "the shown button swaps when tapped";
  EXPECT_TRUE(Shown("Root/MainMenu/SoundOff"));

  NewStartScreen();
  EXPECT_FALSE(Shown("Root/MainMenu/SoundOn"));
  EXPECT_TRUE(Shown("Root/MainMenu/SoundOff"));
  Tap("Root/MainMenu/SoundOff");
  EXPECT_TRUE(SoundManager::Instance()->SoundOn);
  EXPECT_TRUE(Shown("Root/MainMenu/SoundOn"));
}

TEST_F(StartScreenTest, IsUnlockShownIsWrittenOnlyWhenMissing) {
  EXPECT_EQ(keys::isUnlockShown.Get(*store), 0) << "the first start screen writes it";
  keys::isUnlockShown.Set(*store, 1);
  NewStartScreen();
  EXPECT_EQ(keys::isUnlockShown.Get(*store), 1) << "a later start screen leaves it";
}

TEST_F(StartScreenTest, EachBackKeyOpensTheExitDialogAndRequestsAnInterstitial) {
  Tween* drop = At("Root/MainMenu/ExitDialog")->GetComponent<Tween>();
  ASSERT_NE(drop, nullptr);
  EXPECT_FALSE(Shown("Root/MainMenu/ExitDialog"));

  BackKey();
  EXPECT_TRUE(Shown("Root/MainMenu/BG"));
  EXPECT_TRUE(Shown("Root/MainMenu/ExitDialog"));
  EXPECT_EQ(AdShows(), Requests{"show interstitial"});
  EXPECT_TRUE(CloseAd());
  Frames(1);  // the dialog drops in; the network loads the next interstitial
  EXPECT_FLOAT_EQ(drop->progress(), 1);

  BackKey();  // already open: the drop restarts and another interstitial is asked for
  EXPECT_LT(drop->progress(), 0.1f);
  EXPECT_TRUE(drop->isPlaying());
  EXPECT_EQ(AdShows(), Requests{"show interstitial"});
  EXPECT_TRUE(CloseAd());
  EXPECT_EQ(Stack(), "MainMenu") << "the dialog is the start screen's own";
  EXPECT_EQ(world->input().HitTest({960, 300}), At("Root/MainMenu/BG")) << "the backdrop takes every other tap";

  Tap("Root/MainMenu/ExitDialog/No");
  EXPECT_FALSE(Shown("Root/MainMenu/BG"));
  EXPECT_FALSE(Shown("Root/MainMenu/ExitDialog"));
  EXPECT_FLOAT_EQ(drop->progress(), 0) << "ready for the next opening";
  EXPECT_FALSE(world->quitRequested());

  BackKey();
  Tap("Root/MainMenu/ExitDialog/Yes");
  EXPECT_TRUE(world->quitRequested());
}

TEST_F(StartScreenTest, PlayAsksForAnInterstitialAndOpensTheLevelList) {
  world->audio().TakePlayed();
  Tap("Root/MainMenu/Play");
  EXPECT_EQ(AdShows(), Requests{"show interstitial"});
  EXPECT_EQ(world->audio().TakePlayed(), Requests{"click"});
  EXPECT_EQ(Stack(), "MainMenu > LevelSelection");
}

TEST_F(StartScreenTest, MoreGamesOpensTheSettingAddress) {
  auto& urls = static_cast<RecordingUrlOpener&>(world->urls());
  Tap("Root/MainMenu/MoreGames");
  ASSERT_EQ(urls.opened.size(), 1u);
  EXPECT_EQ(urls.opened[0], world->settings().Get(setting::kMoreGamesUrl));

  ASSERT_TRUE(test::Done(world->settings().Set(setting::kMoreGamesUrl, "http://games.example.org/ovenrush")));
  EXPECT_FALSE(world->settings().Set(setting::kMoreGamesUrl, "file:///etc/passwd").ok()) << "http and https only";
  NewStartScreen();
  Tap("Root/MainMenu/MoreGames");
  ASSERT_EQ(urls.opened.size(), 2u);
  EXPECT_EQ(urls.opened[1], "http://games.example.org/ovenrush");
}

TEST_F(StartScreenTest, TheBottomBannerComesWithTheFirstStartScreenOnly) {
  // Shown by the start screen's first request; the facade ignores the later ones.
  EXPECT_TRUE(Shown("AdBanner"));
  NewStartScreen();
  Frames(2);
  EXPECT_EQ(AdShows(), Requests{});
  EXPECT_TRUE(Shown("AdBanner"));
}

TEST_F(StartScreenTest, TheTitleFillsInTwoStagesFromOneAndAHalfSecondsAndCompletesOnce) {
  NewStartScreen();  // a copy whose start-up is at a known time
  auto* eyes = At("Root/MainMenu")->GetComponent<MainMenuCharEyes>();
  ASSERT_NE(eyes, nullptr);
  int completed = 0;
  eyes->Complete.Add([&completed] { ++completed; });
  const std::string prism = "Root/MainMenu/Title/Prism", text = "Root/MainMenu/Title/PrismText";
  EXPECT_FLOAT_EQ(Fill(text), 0);
  Frames(1.4);
  EXPECT_FLOAT_EQ(Fill(prism), 0);
  Frames(1.2);  // 2.6 s: the first stage takes 100 or 101 steps of 0.01 s
  EXPECT_FLOAT_EQ(Fill(prism), 1);
  EXPECT_LT(Fill(text), 0.15f);
  EXPECT_EQ(completed, 0);
  Frames(1.1);
  EXPECT_FLOAT_EQ(Fill(text), 1);
  EXPECT_EQ(completed, 1);
  Frames(3);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(eyes->HasPendingCall());
}

TEST_F(StartScreenTest, TheChefBlinksTwiceAboutEveryTwoPointThreeSeconds) {
  NewStartScreen();
  const std::string eyes = "Root/MainMenu/Chef/Eyes";
  // From shown eyes: closed 1.5 s, open 0.3 s, closed 0.2 s, open 0.3 s, again.
  struct Sample {
    double at;
    bool open;
  };
  double now = 0;
  for (const Sample& s : {Sample{0.05, false}, Sample{1.45, false}, Sample{1.55, true}, Sample{1.85, false},
                          Sample{2.05, true}, Sample{2.35, false}, Sample{3.75, false}, Sample{3.85, true}}) {
    Frames(s.at - now);
    now = s.at;
    EXPECT_EQ(Shown(eyes), s.open) << "at " << s.at << " s";
  }
}

}  // namespace
}  // namespace ovr
