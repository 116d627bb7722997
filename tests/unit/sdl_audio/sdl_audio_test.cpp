// The SDL audio backend on SDL's dummy driver (no sound card needed): it
// opens, plays synthesised clips on their own channels, loops, overlaps,
// mutes and stops, and reports what was heard. SDL's disk driver shows what
// reaches the device, sample by sample.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "content/sound/game_clips.h"
#include "platform/log.h"

namespace ovr::test {
namespace {

class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    log.SetEcho(false);
    backend = SdlAudioBackend::Open(log, GameClips());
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
    auto backend = SdlAudioBackend::Open(log, GameClips());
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

// The backend plays the table it is handed, not the game's: a clip only the
// table has is loaded and a game clip it lacks gets the table's stand-in
// (here none, so it stays silent).
TEST(SdlAudioTable, PlaysTheClipsOfTheTableItIsGiven) {
  ClipTable table;
  table.clips.push_back({"beep", [] {
                           Track t(0.5, false, 1);
                           t.Add({.dur = 0.4});
                           return t.Finish("beep");
                         }});
  Log log;
  log.SetEcho(false);
  auto backend = SdlAudioBackend::Open(log, table);
  auto* audio = dynamic_cast<SdlAudioBackend*>(backend.get());
  ASSERT_TRUE(audio);
  audio->WaitUntilLoaded();
  EXPECT_DOUBLE_EQ(audio->ClipLength("beep"), 0.5);
  log.TakeRecent();
  int a = audio->CreateSource();
  audio->Play(a, "click", false, 1, false);
  EXPECT_FALSE(audio->IsPlaying(a)) << "no placeholder in this table: nothing to play";
  EXPECT_EQ(audio->ClipLength("click"), 0.0);
  EXPECT_EQ(log.TakeRecent().size(), 1u) << "the unknown name is said once";
  audio->Play(a, "beep", false, 1, false);
  EXPECT_TRUE(audio->IsPlaying(a));
}

// The disk driver writes what the device is given to a file, at the pace of
// real time: the click arrives exactly as synthesised, once, and a stopped
// loop leaves silence behind.
TEST(SdlAudioDevice, WhatReachesTheDeviceIsTheClipsMixed) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("ovr_disk_audio_" + std::to_string(getpid()));
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // an earlier fallback may have pinned "dummy"
  const std::vector<int16_t> click = GameClips().Render("click").samples;
  {
    Log log;
    log.SetEcho(false);
    auto backend = SdlAudioBackend::Open(log, GameClips());
    auto* audio = dynamic_cast<SdlAudioBackend*>(backend.get());
    ASSERT_TRUE(audio);
    audio->WaitUntilLoaded();
    ASSERT_TRUE(log.TakeRecent().empty()) << "the disk driver opened without falling back";
    int hum = audio->CreateSource();
    audio->Play(hum, "ovenLoop", true, 1, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    audio->Stop(hum);
    int button = audio->CreateSource();
    audio->PlayOneShot(button, "click", 1, false);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until &&
           std::filesystem::file_size(file) < 44100 * 2 * 6 / 10)  // 0.6 s of mono 16-bit
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<int16_t> out(std::filesystem::file_size(file) / 2);
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * 2));
  in.close();
  std::filesystem::remove(file);
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  ASSERT_GT(out.size(), 44100u / 2);
  // The hum first, then silence from its stop, then the click.
  auto firstSound = std::find_if(out.begin(), out.end(), [](int16_t s) { return s != 0; });
  ASSERT_NE(firstSound, out.end()) << "the hum was heard";
  auto clickStart = std::search(out.begin(), out.end(), click.begin(), click.end());
  ASSERT_NE(clickStart, out.end()) << "the click reached the device unchanged";
  EXPECT_LT(firstSound, clickStart) << "the hum played before it";
  EXPECT_TRUE(std::all_of(clickStart + static_cast<std::ptrdiff_t>(click.size()), out.end(), [](int16_t s) {
    return s == 0;
  })) << "nothing after the click: the hum stayed stopped and the click played once";
}

}  // namespace
}  // namespace ovr::test

namespace ovr {
namespace {

// The kernel's card list decides whether ALSA is worth trying.
TEST(SoundCards, NoneWhenTheListSaysSoIsEmptyOrIsMissing) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ovr-cards-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    const char* what;
    const char* text;  // nullptr: no file
    bool none;
  };
  const Case cases[] = {
      {"no file", nullptr, true},
      {"the kernel's words", "--- no soundcards ---\n", true},
      {"empty", "\n", true},
      {"one card", " 0 [Device         ]: USB-Audio - USB Audio Device\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path file = dir / "cards";
    std::filesystem::remove(file);
    if (c.text) std::ofstream(file) << c.text;
    EXPECT_EQ(SdlAudioBackend::NoSoundCard(file), c.none);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ovr
