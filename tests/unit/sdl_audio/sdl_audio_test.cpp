// The SDL2_mixer backend on SDL's dummy driver (no sound card needed): it
// opens, plays synthesised clips on their own channels, loops, overlaps,
// mutes and stops, and reports what was heard.
#include "platform/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/log.h"

namespace ovr::test {
namespace {

class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    log.SetEcho(false);
    backend = SdlAudioBackend::Open(log);
    audio = dynamic_cast<SdlAudioBackend*>(backend.get());
    ASSERT_TRUE(audio) << "the dummy driver always opens";
    audio->WaitUntilLoaded();
  }

  // The dummy driver plays in real time; waits for a short clip to end.
  bool EndsWithin(int source, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      if (!audio->IsPlaying(source)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  Log log;
  std::unique_ptr<AudioBackend> backend;
  SdlAudioBackend* audio = nullptr;
};

TEST_F(SdlAudio, LoopsUntilStoppedAndShortClipsEnd) {
  int music = audio->CreateSource();
  audio->Play(music, "menuMusic", true, 0.8f, false);
  EXPECT_TRUE(audio->IsPlaying(music));
  audio->SetVolume(music, 0.2f);  // a fade step
  EXPECT_TRUE(audio->IsPlaying(music));
  audio->Stop(music);
  EXPECT_FALSE(audio->IsPlaying(music));

  int button = audio->CreateSource();
  audio->Play(button, "click", false, 1, false);
  EXPECT_TRUE(EndsWithin(button, 5.0)) << "a 60 ms click must end";
  EXPECT_NEAR(audio->ClipLength("click"), 0.06, 0.03);
  EXPECT_GT(audio->ClipLength("levelMusic"), 5.0);
}

TEST_F(SdlAudio, OneShotsOverlapBeyondTheFirstChannels) {
  int source = audio->CreateSource();
  int hum = audio->CreateSource();
  audio->Play(hum, "ovenLoop", true, 1, false);
  for (int i = 0; i < 40; ++i) audio->PlayOneShot(source, "sparkle", 1, false);
  EXPECT_TRUE(audio->IsPlaying(hum)) << "one-shots never take a source's own channel";
  EXPECT_EQ(audio->TakePlayed().size(), 41u);
  audio->DestroySource(hum);
  EXPECT_FALSE(audio->IsPlaying(hum));
}

TEST_F(SdlAudio, ReportsOnlyWhatCanBeHeard) {
  int a = audio->CreateSource();
  audio->Play(a, "Tap", false, 1, true);
  audio->PlayOneShot(a, "star", 1, true);
  audio->PlayOneShot(a, "orderComplete", 1, false);
  audio->SetMasterMute(true);
  audio->PlayOneShot(a, "burn", 1, false);
  audio->SetMasterMute(false);
  audio->PlayOneShot(a, "itemTrash", 1, false);
  EXPECT_EQ(audio->TakePlayed(), (std::vector<std::string>{"orderComplete", "itemTrash"}));
}

TEST(SdlAudioStart, PlaysAskedForBeforeTheClipsAreReadyStartOnceTheyAre) {
  // Whatever this machine has: a sound device, or (as in CI) none, when the
  // backend moves to the dummy driver on its worker. The environment is only
  // changed while no audio thread runs.
  unsetenv("SDL_AUDIODRIVER");
  {
    Log log;
    log.SetEcho(false);
    auto backend = SdlAudioBackend::Open(log);
    auto* audio = dynamic_cast<SdlAudioBackend*>(backend.get());
    ASSERT_TRUE(audio);
    int music = audio->CreateSource();
    audio->Play(music, "levelMusic", true, 1, false);  // the last clip to be synthesised
    audio->PlayOneShot(music, "click", 1, false);
    EXPECT_TRUE(audio->IsPlaying(music));
    audio->WaitUntilLoaded();
    EXPECT_TRUE(audio->IsPlaying(music)) << "the music started once it was ready, and loops";
    EXPECT_EQ(audio->TakePlayed(), (std::vector<std::string>{"levelMusic", "click"}));
    EXPECT_LE(log.TakeRecent().size(), 1u) << "at most the one line about the missing device";
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(SdlAudio, UnknownClipPlaysAPlaceholderWithOneWarning) {
  int a = audio->CreateSource();
  log.TakeRecent();
  audio->PlayOneShot(a, "no_such_clip", 1, false);
  audio->PlayOneShot(a, "no_such_clip", 1, false);
  auto lines = log.TakeRecent();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no_such_clip"), std::string::npos);
  EXPECT_EQ(audio->ClipLength("also_unknown"), 0.0);
}

}  // namespace
}  // namespace ovr::test
