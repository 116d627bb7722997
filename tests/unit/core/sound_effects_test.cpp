// Sound: the music fades on game time, muting, the toggled loop, tracks; and
// the effects shown for a while.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/particle_manager.h"
#include "core/prefab_link.h"
#include "core/sound_manager.h"
#include "platform/setting_keys.h"
#include "tests/unit/core/core_test_util.h"
#include "unit/support/outcome_check.h"

namespace ovr {
namespace {

using testing_util::AnyLineContains;
using testing_util::TakeLog;

// Builds a SoundManager by hand with its sources as separate elements. The first step lets startup
// run, and whatever it played is then thrown away, so each test begins with an empty record.
struct SoundFixture : ::testing::Test {
  World world;
  SoundManager* sound = nullptr;
  AudioSource* looper = nullptr;
  AudioSource* oneShot = nullptr;

  SoundFixture() {
    Element* e = world.CreateElement("SoundManager");
    e->AddComponent<AudioSource>();
    Element* l = world.CreateElement("Looper", e);
    Element* o = world.CreateElement("OneShotLooper", e);
    looper = &l->AddComponent<AudioSource>();
    oneShot = &o->AddComponent<AudioSource>();
    sound = &e->AddComponent<SoundManager>();
    sound->Looper.reset(looper);
    sound->OneShotLooper.reset(oneShot);
    // Tracks are chosen by index: 0 is menuMusic, 1 is levelMusic, and 2 or -1 is out of range.
    sound->BGz = {"menuMusic", "levelMusic"};
    // This is the sound that Mute and UnMute are expected to make.
    sound->Buttons = {"click"};
    sound->Tap = "Tap";
    world.Step(0.016);
    world.audio().TakePlayed();
  }
  std::vector<std::string> Played() { return world.audio().TakePlayed(); }
  // Counts every routine running on the manager, so false means that no fade is left over.
  bool Fading() { return sound->RunningRoutineCount() > 0; }
};

TEST_F(SoundFixture, ThePlayersVolumesScaleMusicAndEffectsApartFromTheFades) {
  ASSERT_TRUE(test::Done(world.settings().Set(setting::kMusicVolume, "25")));
  ASSERT_TRUE(test::Done(world.settings().Set(setting::kSoundVolume, "60")));
  looper->setVolume(0.8f);  // a fade's own volume
  world.Step(0.016);
  // Heard volume is the source's own volume times the player's percentage: 0.8 x 25 / 100 = 0.2.
  // The effect sources stand at full volume, so 60 gives 0.6.
  EXPECT_FLOAT_EQ(looper->heardVolume(), 0.2f);
  EXPECT_FLOAT_EQ(looper->volume(), 0.8f) << "the fades keep their own scale";
  EXPECT_FLOAT_EQ(sound->effects()->heardVolume(), 0.6f);
  EXPECT_FLOAT_EQ(oneShot->heardVolume(), 0.6f);
  // A change is heard at once, even before the next frame's update.
  ASSERT_TRUE(test::Done(world.settings().Set(setting::kSoundVolume, "0")));
  // No step runs between the setting and this call, so the zero has to reach the source without
  // waiting for a frame.
  sound->PlayOneShots("Tap");
  EXPECT_FLOAT_EQ(sound->effects()->heardVolume(), 0.0f);
}

TEST_F(SoundFixture, FadesReachTheirExactEndOnGameTimeAndStop) {
  struct Case {
    const char* name;
    float from;
    bool fadeIn;
    float to;
    // An upper bound. A full fade is 20 changes of 0.05 and the first happens inside the call, so
    // 19 frames nearly always do; 21 leaves room for rounding. A fade that starts at its end value
    // gets one frame to finish.
    int maxSteps;  // 0.05 s each
  };
  const Case cases[] = {
      {"fade in from silence", 0, true, 1, 21},
      {"fade out from full", 1, false, 0, 21},
      {"fade out already silent", 0, false, 0, 1},
      {"fade in already full", 1, true, 1, 1},
  };
  for (const Case& c : cases) {
    looper->setVolume(c.from);
    c.fadeIn ? sound->ZeroToFull() : sound->FullToZero();
    // Cases that begin at their end value have no first step to see.
    if (c.from != c.to) {
      EXPECT_NE(looper->volume(), c.from) << c.name << ": the first step is taken at once";
    }
    for (int i = 0; i < c.maxSteps; ++i) world.Step(0.05);
    // Compared exactly on purpose: adding 0.05 repeatedly in floats can miss 0 or 1 by a little,
    // so the fade must land on its end value.
    EXPECT_EQ(looper->volume(), c.to) << c.name;
    EXPECT_FALSE(Fading()) << c.name << ": the routine ends at its end value";
  }
  looper->setVolume(0);
  sound->ZeroToFull();
  world.Step(0.5);  // a long frame: every step due in it runs
  // One step in the call and ten due within 0.5 s make 11 x 0.05 = 0.55. The tolerance covers the
  // rounding of the repeated sums.
  EXPECT_NEAR(looper->volume(), 0.55f, 1e-5f);
}

TEST_F(SoundFixture, FadeHaltsWhileTheGameIsPausedAndResumesWithIt) {
  looper->setVolume(0);
  world.clock().setTimeScale(0);
  sound->ZeroToFull();
  EXPECT_FLOAT_EQ(looper->volume(), 0.05f) << "the first step at once";
  // Two seconds of frames pass, but at time scale 0 no game time does, so no step falls due.
  testing_util::Run(world, 2.0);
  EXPECT_FLOAT_EQ(looper->volume(), 0.05f);
  world.clock().setTimeScale(1);
  // The 19 remaining steps need 0.95 s, so 1.2 s is enough.
  testing_util::Run(world, 1.2);
  EXPECT_EQ(looper->volume(), 1.0f);
}

TEST_F(SoundFixture, NewFadeOrStopReplacesARunningFade) {
  looper->setVolume(0);
  sound->ZeroToFull();
  // Brings the fade-in to about 0.35 (0.05 at once, then six steps), so the fade-out takes over in
  // the middle.
  world.Step(0.3);
  sound->FullToZero();
  testing_util::Run(world, 2.0);
  EXPECT_EQ(looper->volume(), 0.0f) << "the newer fade-out wins instead of both stepping forever";
  EXPECT_FALSE(Fading());

  sound->ZeroToFull();
  world.Step(0.3);
  sound->Stop();
  // Long enough for a surviving fade-in to climb back to full volume, which would show in the next
  // check.
  testing_util::Run(world, 2.0);
  EXPECT_EQ(looper->volume(), 0.0f) << "a running fade-in does not undo Stop";
}

TEST_F(SoundFixture, MuteSilencesEverySourceUntilUnMute) {
  sound->Mute();
  EXPECT_FALSE(sound->SoundOn);
  EXPECT_EQ(Played(), (std::vector<std::string>{"click"})) << "the click sounds before muting";
  sound->PlayOneShots(sound->Tap);
  sound->PlayBackGround(0);
  sound->PlayToggleForOneShotSloop("ovenLoop");
  EXPECT_TRUE(Played().empty());
  EXPECT_TRUE(looper->mute() && oneShot->mute() && sound->effects()->mute());
  // The toggle keeps its state while muted, so it takes a second call to leave the loop off before
  // UnMute.
  sound->PlayToggleForOneShotSloop("ovenLoop");  // back off

  sound->UnMute();
  EXPECT_TRUE(sound->SoundOn);
  EXPECT_FALSE(looper->mute() || oneShot->mute() || sound->effects()->mute());
  // Only the click is recorded: nothing asked for during the mute is played late.
  EXPECT_EQ(Played(), (std::vector<std::string>{"click"}));
}

TEST_F(SoundFixture, TracksAndTheToggledLoop) {
  looper->setVolume(0.4f);
  sound->PlayBackGround(1);
  EXPECT_EQ(looper->clip(), "levelMusic");
  EXPECT_TRUE(looper->isPlaying());
  EXPECT_FLOAT_EQ(looper->volume(), 0.4f) << "the volume is left as it is";
  sound->Stop();
  EXPECT_EQ(looper->volume(), 0.0f);
  EXPECT_TRUE(looper->isPlaying()) << "the track plays on silently";

  // Clears earlier messages, so the search below sees only what the two bad indexes logged.
  TakeLog(world);
  sound->PlayBackGround(2);
  sound->PlayBackGround(-1);
  EXPECT_EQ(looper->clip(), "levelMusic");
  EXPECT_TRUE(AnyLineContains(TakeLog(world), "No background track 2"));

  sound->PlayToggleForOneShotSloop("ovenLoop");
  EXPECT_TRUE(oneShot->isPlaying());
  sound->PlayToggleForOneShotSloop("ovenLoop");
  EXPECT_FALSE(oneShot->isPlaying());
  // Turns the loop on again, so that the last call has something to stop.
  sound->PlayToggleForOneShotSloop("ovenLoop");
  sound->PlayToggleForOneShotSloop("");
  EXPECT_FALSE(oneShot->isPlaying()) << "no clip only stops";
}

TEST(SoundManagerMadeByLookup, WorksSilentlyWithoutSceneData) {
  World world;
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  sound->Mute();
  sound->UnMute();
  sound->PlayOneShots("Tap");
  sound->FullToZero();
  sound->PlayToggleForOneShotSloop("ovenLoop");
  world.Step(0.1);
  // A manager made by lookup has no button sounds and no loop sources, so muting makes no click
  // and the toggle plays nothing. Only the effect asked for by name is recorded.
  EXPECT_EQ(world.audio().TakePlayed(), (std::vector<std::string>{"Tap"}));
}

// ---------------------------------------------------------------- effects

Element* BuildSpark(World& world, Element& parent) {
  Element* e = world.CreateElement("Spark", &parent);
  e->SetActive(false);
  // The link holds the builder itself, which is what lets ShowParticle make copies; each copy
  // carries the link as well.
  e->AddComponent<PrefabLink>().prefab = BuildSpark;
  return e;
}

struct EffectsFixture : ::testing::Test {
  World world;
  ParticleManager* particles = nullptr;
  Element* layer = nullptr;
  Element* spark = nullptr;
  EffectsFixture() {
    particles = &world.CreateElement("ParticleManager")->AddComponent<ParticleManager>();
    layer = world.CreateElement("Effects");
    // Moved off the origin so that local and world positions differ: a copy shown at world (0, 0,
    // 0) sits at (-100, -100, 0) within the layer.
    layer->setLocalPosition({100, 100, 0});
    spark = world.BuildFromPrefab(BuildSpark, layer);
    particles->Appreciation.reset(spark);
  }
};

TEST_F(EffectsFixture, CopyIsShownAtThePointAndDestroyedAfterItsLifetime) {
  Handle<Element> copy = particles->ShowParticle(particles->Appreciation.get(), 5, {0, 0, 0}, true);
  ASSERT_TRUE(copy);
  EXPECT_NE(copy.get(), spark);
  EXPECT_TRUE(copy->activeInScene());
  EXPECT_EQ(copy->worldPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(copy->parent(), layer);
  EXPECT_FALSE(spark->activeFlag()) << "the effect element itself is left as it was";
  EXPECT_EQ(spark->localPosition(), (Vec3{0, 0, 0}));

  // Checks at 4.9 s and 5.1 s bracket the 5 s lifetime.
  testing_util::Run(world, 4.9);
  EXPECT_TRUE(copy);
  testing_util::Run(world, 0.2);
  EXPECT_FALSE(copy) << "destroyed 5 s later";
  EXPECT_TRUE(particles->Appreciation);
}

TEST_F(EffectsFixture, ElementItselfIsMovedShownAndHiddenAfterItsLifetime) {
  EXPECT_EQ(particles->ShowParticle(spark, 1, {300, 200, 0}, false), spark);
  EXPECT_TRUE(spark->activeInScene());
  EXPECT_EQ(spark->worldPosition(), (Vec3{300, 200, 0}));
  testing_util::Run(world, 1.1);
  // Without a copy the element is only switched off, so it is still there to be read and shown
  // again.
  EXPECT_FALSE(spark->activeFlag());
}

TEST_F(EffectsFixture, WhileTheManagerIsHiddenNothingIsShownThatWouldStayForGood) {
  // Its routines cannot run while it is hidden, so nothing would end the effect.
  particles->element().SetActive(false);
  EXPECT_EQ(particles->ShowParticle(spark, 1, {}, true), nullptr);
  EXPECT_EQ(particles->ShowParticle(spark, 1, {}, false), nullptr);
  // The one child is the original spark.
  EXPECT_EQ(layer->childCount(), 1u) << "no copy made";
  EXPECT_FALSE(spark->activeFlag());
  EXPECT_TRUE(AnyLineContains(TakeLog(world), "hidden"));

  particles->element().SetActive(true);
  Handle<Element> copy = particles->ShowParticle(spark, 1, {}, true);
  ASSERT_TRUE(copy);
  testing_util::Run(world, 1.1);
  EXPECT_FALSE(copy);
}

TEST_F(EffectsFixture, NothingToShowIsReportedNotDereferenced) {
  Element* plain = world.CreateElement("Plain");
  EXPECT_EQ(particles->ShowParticle(plain, 1, {}, true), nullptr);
  EXPECT_EQ(particles->ShowParticle(nullptr, 1, {}, false), nullptr);
  // Taking the log empties it, so both checks read one saved result.
  auto log = TakeLog(world);
  EXPECT_TRUE(AnyLineContains(log, "'Plain' has no prefab to copy it from"));
  EXPECT_TRUE(AnyLineContains(log, "ShowParticle without an effect"));
}

}  // namespace
}  // namespace ovr
