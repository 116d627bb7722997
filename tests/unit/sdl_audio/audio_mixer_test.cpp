// The mixer as a function over buffers, without a device: sums, loops across
// the buffer's end, volume, saturation, halted voices and one-shots ending.
#include "platform/sdl/audio_mixer.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace ovr::test {
namespace {

// Runs MixVoices over a table of voices and compares the whole output, then the position and
// playing flag left in each voice, since the mixer updates the voices it is given. The defaults
// here describe a full-volume one-shot from its start, so a row spells out just what differs.
// Further tests carry one loop through two buffers and check the integer gains MixGain returns
// inside and outside the volume range.
struct VoiceCase {
  std::vector<int16_t> clip;
  std::size_t position = 0;
  float volume = 1;
  bool loop = false;
  bool playing = true;
};

// The two "after" lists are indexed like voices and need one entry per voice.
struct MixCase {
  std::string name;
  std::vector<VoiceCase> voices;
  std::size_t samples;
  std::vector<int16_t> out;
  std::vector<bool> playingAfter;
  std::vector<std::size_t> positionAfter;
};

TEST(AudioMixer, MixesEachCaseAsExpected) {
  const std::vector<MixCase> cases = {
      {"two one-shots add; each ends at its clip's end, the rest is silence",
       {{{100, 200, 300}}, {{10, -20}}},
       5,
       {110, 180, 300, 0, 0},
       {false, false},
       {3, 2}},
      {"a loop goes on from the start, twice within one buffer",
       {{{1, 2, 3}, 0, 1, true}},
       8,
       {1, 2, 3, 1, 2, 3, 1, 2},
       {true},
       {2}},
      {"a loop started mid-clip wraps at the end", {{{1, 2, 3}, 2, 1, true}}, 4, {3, 1, 2, 3}, {true}, {3}},
      {"volume scales, zero volume is silent but keeps time",
       {{{1000, -1000, 32767}, 0, 0.5f}, {{5000, 5000}, 0, 0.0f, true}},
       3,
       {500, -500, 16383},
       {false, true},
       {3, 1}},
      {"sums beyond 16 bits saturate instead of wrapping",
       {{{30000, -30000, 20000}}, {{30000, -30000, -20000}}},
       3,
       {32767, -32768, 0},
       {false, false},
       {3, 3}},
      {"a halted voice adds nothing and stays where it was",
       {{{7, 7, 7}, 1, 1, true, false}, {{1, 1}}},
       2,
       {1, 1},
       {false, false},
       {1, 2}},
      {"a one-shot that ends on the buffer's last sample is over at once", {{{4, 5}}}, 2, {4, 5}, {false}, {2}},
      {"an empty clip stops, looping or not", {{{}, 0, 1, true}, {{}}}, 2, {0, 0}, {false, false}, {0, 0}},
  };
  for (const MixCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<MixVoice> voices;
    for (const VoiceCase& v : c.voices) voices.push_back(MixVoice{v.clip, v.position, v.volume, v.loop, v.playing});
    std::vector<int16_t> out(c.samples, 1234);  // stale data the mixer must overwrite
    MixVoices(voices, out);
    EXPECT_EQ(out, c.out);
    for (std::size_t i = 0; i < voices.size(); ++i) {
      EXPECT_EQ(voices[i].playing, c.playingAfter[i]) << "voice " << i;
      // A loop that stops exactly at its clip's end reports the length, not 0: from position 2,
      // four samples of a three-sample clip take 3, 1, 2, 3 and leave 3.
      EXPECT_EQ(voices[i].position, c.positionAfter[i]) << "voice " << i;
    }
  }
}

// A buffer much longer than the mixer's internal block, and an odd loop
// length, so loops wrap across block boundaries too; and the next buffer
// carries on where this one stopped.
TEST(AudioMixer, LongLoopsStayInStepAcrossBuffers) {
  std::vector<int16_t> clip(7);
  // Values 1 to 7 are all different, so a slip of even one sample shows.
  std::iota(clip.begin(), clip.end(), int16_t{1});
  std::vector<MixVoice> voices{MixVoice{clip, 0, 1, true, true}};
  std::vector<int16_t> first(1000), second(333);
  MixVoices(voices, first);
  MixVoices(voices, second);
  for (std::size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], clip[i % 7]) << "sample " << i;
  // 1000 % 7 is 6, so the second buffer must open with the clip's last sample, 7, and then go on
  // with 1.
  for (std::size_t i = 0; i < second.size(); ++i) ASSERT_EQ(second[i], clip[(first.size() + i) % 7]) << "sample " << i;
  EXPECT_TRUE(voices[0].playing);
}

TEST(AudioMixer, GainMapsTheVolumeRangeSafely) {
  // Full volume is 32768, so half is 16384; 32767 at half volume is 16383.5, which the table above
  // expects as 16383.
  EXPECT_EQ(MixGain(1.0f), 32768);
  EXPECT_EQ(MixGain(2.0f), 32768);
  EXPECT_EQ(MixGain(0.5f), 16384);
  EXPECT_EQ(MixGain(-1.0f), 0);
  // NaN fails every ordered comparison, so a plain clamp can let it through, and converting it to
  // an integer is undefined; silence is the required result.
  EXPECT_EQ(MixGain(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
}  // namespace ovr::test
