// Leaving a level in the game's own scenes: home, next and replay end
// everything of the level screen and go to the level list; the device back
// key reaches the level screen.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/menu_manager.h"
#include "core/saved_keys.h"
#include "core/sound_manager.h"
#include "level/gameplay.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "unit/support/game_fixture.h"

namespace ovr {
namespace {

class LeavingTest : public testing_util::GameFixture {
 protected:
  LeavingTest() {
    world->log().SetEcho(false);
    PastSplash();
    keys::unlockedLevels.Set(world->store(), keys::kLastLevel);
  }
  // From the start screen through the level list's loading to the briefing.
  void OpenLevel(int level) {
    Tap("Root/MainMenu/Play");
    CloseAd();
    Tap("Root/LevelSelection/Levels/Level" + std::to_string(level));
    CloseAd();
    for (int i = 0; i < 600 && !Shown("Root/Gameplay"); ++i) world->Step(kFrame);
    ASSERT_TRUE(Shown("Root/Gameplay"));
  }
  void StartLevel(int level) {
    OpenLevel(level);
    Tap("Root/Gameplay/Dialogs/Briefing/Play");
  }
  Store& store() { return world->store(); }
};

// Every way out of a level: the stack gains the level list, the level
// screen's copy is gone with its calls and routines, the looping one-shot is
// silent, the windows are free, time runs at 1, and nothing of the old level
// happens on the list afterwards.
TEST_F(LeavingTest, EveryWayOutEndsTheLevelScreen) {
  struct Way {
    const char* what;
    void (*reach)(Gameplay&);  // opens the dialog the way out is on
    const char* button;
  };
  const Way ways[] = {
      {"home from pause", [](Gameplay& g) { g.OnPause(); }, "Root/Gameplay/Dialogs/PauseDialog/Home"},
      {"next on the pass dialog",
       [](Gameplay& g) {
         g.EarnedCoins->setText(g.targetCoins->text());
         g.OnGameEnd();
       },
       "Root/Gameplay/Dialogs/LevelPass/Next"},
      {"replay on the pass dialog",
       [](Gameplay& g) {
         g.EarnedCoins->setText(g.targetCoins->text());
         g.OnGameEnd();
       },
       "Root/Gameplay/Dialogs/LevelPass/Replay"},
      {"replay on the fail dialog",
       [](Gameplay& g) {
         g.inLevelServedCustomers = 0;
         g.OnGameEnd();
       },
       "Root/Gameplay/Dialogs/LevelFail/Replay"},
      {"home on the fail dialog",
       [](Gameplay& g) {
         g.inLevelServedCustomers = 0;
         g.OnGameEnd();
       },
       "Root/Gameplay/Dialogs/LevelFail/Home"},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    keys::RateUs.Set(store(), 1);
    StartLevel(5);
    Frames(9);  // all three windows are taken, patience and blinking run
    GameManager* gm = GameManager::Instance();
    SoundManager* sound = SoundManager::Instance();
    ASSERT_TRUE(gm->rightWindowEngaged && gm->middleWindowEngaged && gm->leftWindowEngaged);
    sound->OneShotLooper->setClip(sound->OvenSound);  // a station's loop
    sound->OneShotLooper->Play();
    Gameplay* level = Gameplay::instance.get();
    ASSERT_NE(level, nullptr);
    Handle<Element> screen(&level->element());
    way.reach(*level);
    CloseAd();    // the first pause brings an interstitial
    Frames(0.6);  // the dialog has dropped in
    Tap(way.button);
    CloseAd();  // next and replay bring one

    EXPECT_EQ(Stack(), "MainMenu > LevelSelection > GamePlayScene > LevelSelection");
    EXPECT_FALSE(screen) << "the level screen's copy is destroyed";
    EXPECT_FALSE(Gameplay::instance);
    EXPECT_EQ(world->clock().timeScale(), 1);
    EXPECT_FALSE(gm->rightWindowEngaged || gm->middleWindowEngaged || gm->leftWindowEngaged);
    EXPECT_FALSE(sound->OneShotLooper->isPlaying());
    EXPECT_EQ(sound->Looper->clip(), "menuMusic");
    world->log().TakeRecent();
    world->audio().TakePlayed();
    AdShows();
    Frames(120);
    // The ads facade reloads its interstitial; nothing else writes.
    for (const std::string& line : world->log().TakeRecent())
      EXPECT_NE(line.rfind("[info] [Ads] ", 0), std::string::npos) << line;
    EXPECT_THAT(world->audio().TakePlayed(), ::testing::IsEmpty());
    EXPECT_EQ(world->scheduler().LiveCount(), 0u);

    Tap("Root/LevelSelection/Back");  // back to the start screen for the next way
    ASSERT_EQ(Stack(), "MainMenu");
  }
}

// Replay (or next, or home) pressed twice leaves once.
TEST_F(LeavingTest, ALevelIsLeftOnceWhateverTheTaps) {
  StartLevel(2);
  Gameplay* level = Gameplay::instance.get();
  level->OnPause();
  level->OnReplayButton();
  level->OnReplayButton();
  level->OnHomefromPause();
  level->OnLevelPassNextButton();
  world->Settle();
  EXPECT_EQ(Stack(), "MainMenu > LevelSelection > GamePlayScene > LevelSelection");
}

// The device back key reaches the level screen: it pauses there (never pops
// to the list), also during the briefing, and does nothing on the pass dialog.
TEST_F(LeavingTest, TheBackKeyReachesTheLevelScreen) {
  OpenLevel(2);
  AdShows();
  world->input().PressBack();
  world->Step(kFrame);
  EXPECT_EQ(AdShows(), std::vector<std::string>{"show interstitial"}) << "the first pause of the level";
  CloseAd();
  EXPECT_EQ(Stack(), "MainMenu > LevelSelection > GamePlayScene");
  EXPECT_TRUE(At("Root/Gameplay/Dialogs/PauseDialog")->activeFlag());
  EXPECT_TRUE(At("Root/Gameplay/Dialogs/Briefing")->activeFlag());
  Tap("Root/Gameplay/Dialogs/PauseDialog/Resume");
  Tap("Root/Gameplay/Dialogs/Briefing/Play");
  EXPECT_EQ(world->clock().timeScale(), 1);

  world->input().PressBack();
  world->Step(kFrame);
  EXPECT_TRUE(AdShows().empty()) << "later pauses bring none";
  EXPECT_EQ(world->clock().timeScale(), 0);
  EXPECT_EQ(Gameplay::instance->pauseCount, 2);
  Tap("Root/Gameplay/Dialogs/PauseDialog/Resume");

  keys::RateUs.Set(store(), 1);
  Gameplay::instance->EarnedCoins->setText(Gameplay::instance->targetCoins->text());
  Gameplay::instance->OnGameEnd();
  world->input().PressBack();
  world->Step(kFrame);
  EXPECT_EQ(Gameplay::instance->pauseCount, 2);
  EXPECT_EQ(Stack(), "MainMenu > LevelSelection > GamePlayScene");
}

}  // namespace
}  // namespace ovr

namespace ovr {
namespace {

// The settings over the pause dialog: the level's back handling gives the key
// to the panel first; the level stays paused and is not made again; no reset.
TEST_F(LeavingTest, TheSettingsPanelOverThePauseDialogTakesTheBackKeyFirst) {
  StartLevel(2);
  world->input().PressBack();
  world->Step(kFrame);
  CloseAd();
  Gameplay* level = Gameplay::instance.get();
  Tap("Root/Gameplay/Dialogs/PauseDialog/Settings");
  EXPECT_TRUE(Shown("Root/Gameplay/Dialogs/SettingsPanel"));
  EXPECT_EQ(At("Root/Gameplay/Dialogs/SettingsPanel/Frame/Main/ResetProgress"), nullptr);

  Tap("Root/Gameplay/Dialogs/SettingsPanel/Frame/Main/Credits");
  world->input().PressBack();
  world->Step(kFrame);
  EXPECT_TRUE(Shown("Root/Gameplay/Dialogs/SettingsPanel/Frame/Main")) << "the page closes first";
  world->input().PressBack();
  world->Step(kFrame);
  EXPECT_FALSE(Shown("Root/Gameplay/Dialogs/SettingsPanel"));
  EXPECT_TRUE(Shown("Root/Gameplay/Dialogs/PauseDialog")) << "back to the pause dialog";
  EXPECT_EQ(world->clock().timeScale(), 0);
  EXPECT_EQ(Gameplay::instance.get(), level) << "the level screen is the same copy";
  EXPECT_EQ(Stack(), "MainMenu > LevelSelection > GamePlayScene");
}

}  // namespace
}  // namespace ovr
