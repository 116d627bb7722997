// The M key and the sound buttons share one mute state: the key mutes what
// the buttons mute, and the shown button follows the key.
#include <gtest/gtest.h>

#include <memory>

#include "app/game_window_hooks.h"
#include "content/screens/register.h"
#include "core/sound_manager.h"
#include "platform/audio.h"
#include "platform/world.h"

namespace ovr::test {
namespace {

struct MuteKeyTest : ::testing::Test {
  World world;
  WindowHooks hooks = GameWindowHooks();

  MuteKeyTest() {
    RegisterOvenRushScenes(world);
    world.LoadScene(1);
    Frames(30);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
  }
  bool Shown(const char* path) {
    Element* e = world.Find(path);
    return e && e->activeInScene();
  }
  void PressM() {
    ASSERT_TRUE(hooks.onToggleMute);
    hooks.onToggleMute();
    Frames(1);
  }
};

TEST_F(MuteKeyTest, TheKeyTogglesTheSoundManagerAndTheButtonFollows) {
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(Shown("Root/MainMenu/SoundOn"));

  PressM();
  EXPECT_FALSE(sound->SoundOn);
  EXPECT_TRUE(sound->Looper->mute());
  EXPECT_TRUE(sound->effects()->mute());
  EXPECT_TRUE(Shown("Root/MainMenu/SoundOff")) << "the screen shows the sound as off";
  EXPECT_FALSE(Shown("Root/MainMenu/SoundOn"));
  world.audio().TakePlayed();
  sound->PlayClick();
  EXPECT_TRUE(world.audio().TakePlayed().empty()) << "and nothing is heard";

  // The button undoes what the key did, and the key what the button did.
  ASSERT_TRUE(world.input().Click(*world.Find("Root/MainMenu/SoundOff")));
  world.Settle();
  EXPECT_TRUE(sound->SoundOn);
  EXPECT_TRUE(Shown("Root/MainMenu/SoundOn"));
  PressM();
  EXPECT_FALSE(sound->SoundOn);
  PressM();
  EXPECT_TRUE(sound->SoundOn);
  EXPECT_FALSE(sound->Looper->mute());
  EXPECT_TRUE(Shown("Root/MainMenu/SoundOn"));
}

TEST_F(MuteKeyTest, TheLevelScreensButtonFollowsToo) {
  ASSERT_TRUE(world.input().Click(*world.Find("Root/MainMenu/Play")));
  world.Settle();
  ASSERT_TRUE(world.input().Click(*world.Find("Root/LevelSelection/Levels/Level1")));
  world.Settle();
  Frames(6 * 60);  // the loading bar
  ASSERT_TRUE(Shown("Root/Gameplay/Hud/SoundOnbtn"));
  PressM();
  EXPECT_FALSE(SoundManager::Instance()->SoundOn);
  EXPECT_TRUE(Shown("Root/Gameplay/Hud/SoundOffbtn"));
  EXPECT_FALSE(Shown("Root/Gameplay/Hud/SoundOnbtn"));
  PressM();
  EXPECT_TRUE(Shown("Root/Gameplay/Hud/SoundOnbtn"));
  EXPECT_FALSE(Shown("Root/Gameplay/Hud/SoundOffbtn"));
}

}  // namespace
}  // namespace ovr::test
