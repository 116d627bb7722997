// The game's synthesised sound clips and their in-memory WAV form.

#include "platform/audio_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "content/sound/game_clips.h"

using ovr::PcmClip;
using ovr::ToWav;

namespace {

// What the tests need to know of a clip. `peak` and `rms` are in sample units, where 32767 is full
// scale.
struct Stats {
  double seconds = 0;
  int peak = 0;
  double rms = 0;
  double meanStep = 0;  // mean |s[i] - s[i-1]|
};

// The length is samples over rate, which is right for one channel, as the game's clips are. 22050
// samples at 44100 Hz give 0.5 s.
Stats Measure(const PcmClip& c) {
  Stats st;
  st.seconds = static_cast<double>(c.samples.size()) / c.sampleRate;
  double sq = 0, steps = 0;
  for (std::size_t i = 0; i < c.samples.size(); ++i) {
    const int s = c.samples[i];
    st.peak = std::max(st.peak, std::abs(s));
    sq += static_cast<double>(s) * s;
    // The first sample has no predecessor to step from.
    if (i) steps += std::abs(s - c.samples[i - 1]);
  }
  // An empty clip keeps its zeros here instead of dividing by zero.
  if (!c.samples.empty()) {
    st.rms = std::sqrt(sq / c.samples.size());
    st.meanStep = steps / c.samples.size();
  }
  return st;
}

// Decibels below full scale: 32767 gives 0 and about 23200 gives -3. A silent clip gives minus
// infinity, which fails the range check that uses this.
double Dbfs(int peak) { return 20.0 * std::log10(peak / 32767.0); }

// Little-endian, as WAV stores its numbers: the bytes 44 AC 00 00 (hex) read as 44100. The top
// byte is cast first because shifting it by 24 as an int could reach the sign bit. The caller
// makes sure that four bytes are there.
uint32_t U32(const std::vector<uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, std::size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
// The tags have no terminating zero, so the length of 4 is passed.
std::string Tag(const std::vector<uint8_t>& b, std::size_t at) {
  return std::string(reinterpret_cast<const char*>(b.data() + at), 4);
}

}  // namespace

TEST(AudioSynth, KnowsExactlyTheGamesClips) {
  const auto names = ovr::GameClips().Names();
  // The set makes the comparison independent of order but hides duplicates; the size check below
  // finds those.
  const std::set<std::string> got(names.begin(), names.end());
  const std::set<std::string> want = {"click",     "Tap",        "sparkle",  "itemTrash", "orderComplete",
                                      "burn",      "ovenDone",   "star",     "levelPass", "levelFail",
                                      "menuMusic", "levelMusic", "ovenLoop", "refused"};
  EXPECT_EQ(got, want);
  EXPECT_EQ(names.size(), got.size()) << "a name is listed twice";
}

TEST(AudioSynth, EveryClipIsAudibleNormalisedAndOfASaneLength) {
  struct Expect {
    const char* name;
    bool loop;
    double minSec, maxSec;
  };
  // The name, whether it loops, and the shortest and longest length in seconds. A new clip needs a
  // row here as well as in the list of names above.
  const Expect table[] = {
      {"click", false, 0.02, 0.3},    {"Tap", false, 0.02, 0.3},          {"sparkle", false, 0.3, 2.0},
      {"itemTrash", false, 0.2, 1.5}, {"orderComplete", false, 0.4, 2.0}, {"burn", false, 0.2, 1.5},
      {"ovenDone", false, 0.4, 2.5},  {"star", false, 0.2, 1.5},          {"levelPass", false, 0.8, 3.0},
      {"levelFail", false, 0.8, 3.0}, {"menuMusic", true, 8.0, 16.0},     {"levelMusic", true, 8.0, 16.0},
      {"ovenLoop", true, 2.0, 4.0},   {"refused", false, 0.15, 0.5},
  };
  for (const Expect& e : table) {
    SCOPED_TRACE(e.name);
    const PcmClip c = ovr::GameClips().Render(e.name);
    const Stats st = Measure(c);
    EXPECT_EQ(c.name, e.name);
    EXPECT_EQ(c.sampleRate, 44100);
    EXPECT_EQ(c.channels, 1);
    EXPECT_EQ(c.loop, e.loop);
    EXPECT_GE(st.seconds, e.minSec);
    EXPECT_LE(st.seconds, e.maxSec);
    // Half a decibel either way allows peaks from about 21900 to 24570.
    EXPECT_NEAR(Dbfs(st.peak), -3.0, 0.5) << "peak " << st.peak;
    // The peak alone would pass a clip with one loud spike and nothing else.
    EXPECT_GT(st.rms, 1000.0) << "nearly silent";
  }
}

TEST(AudioSynth, EdgesAreClickFree) {
  for (const std::string& name : ovr::GameClips().Names()) {
    SCOPED_TRACE(name);
    const PcmClip c = ovr::GameClips().Render(name);
    // front() and back() need a sample to read.
    ASSERT_GT(c.samples.size(), 2u);
    const int first = c.samples.front(), last = c.samples.back();
    if (c.loop) {
      // The jump from the last sample back to the first is an ordinary step of the waveform.
      EXPECT_LE(std::abs(last - first), 4.0 * Measure(c).meanStep);
    } else {
      // A one-shot starts and ends at rest.
      EXPECT_LE(std::abs(first), 64);
      // 64 of 32767 is about -54 dB, too small a jump to be heard as a click.
      EXPECT_LE(std::abs(last), 64);
    }
  }
}

TEST(AudioSynth, RendersTheSameSamplesEveryTime) {
  for (const char* name : {"burn", "itemTrash", "ovenLoop", "levelMusic"}) {
    SCOPED_TRACE(name);
    // Two separate renders must agree sample for sample, so noise in a clip has to start from the
    // same state each time.
    EXPECT_EQ(ovr::GameClips().Render(name).samples, ovr::GameClips().Render(name).samples);
  }
}

TEST(AudioSynth, ClipsSoundDifferent) {
  const auto names = ovr::GameClips().Names();
  std::vector<std::vector<int16_t>> clips;
  // Rendered once up front, because the loops below compare each pair: 14 clips make 91 pairs.
  for (const auto& n : names) clips.push_back(ovr::GameClips().Render(n).samples);
  for (std::size_t i = 0; i < names.size(); ++i)
    for (std::size_t j = i + 1; j < names.size(); ++j) EXPECT_NE(clips[i], clips[j]) << names[i] << " and " << names[j];
}

TEST(AudioSynth, UnknownNameGivesAShortSoftClick) {
  const int clickPeak = Measure(ovr::GameClips().Render("click")).peak;
  // Names match exactly: a capital, a trailing blank or an embedded zero makes a name unknown. The
  // last string is given its length of 5, or it would end at the zero.
  for (const std::string& name : {std::string(""), std::string("Click"), std::string("menuMusic "),
                                  std::string(300, 'x'), std::string("tap\0x", 5)}) {
    // The trace gives the length, since one name is 300 characters long and another holds a zero
    // byte.
    SCOPED_TRACE("name of " + std::to_string(name.size()) + " chars");
    const PcmClip c = ovr::GameClips().Render(name);
    const Stats st = Measure(c);
    // The fallback keeps the name that was asked for, not "click".
    EXPECT_EQ(c.name, name);
    EXPECT_FALSE(c.loop);
    EXPECT_GT(st.seconds, 0.01);
    EXPECT_LT(st.seconds, 0.2);
    EXPECT_GT(st.peak, 0);
    EXPECT_LT(st.peak, clickPeak / 2) << "the fallback should be quieter than a real click";
  }
}

TEST(AudioSynth, WavHeaderDescribesTheSamples) {
  struct Case {
    int rate, channels;
    std::vector<int16_t> samples;
  };
  // 258 is 0x0102, so swapped bytes would read back as 513. The extremes check the sign, the
  // second case two channels, and the empty one that the header is written even without samples.
  const Case cases[] = {
      {44100, 1, {0, 1, -1, 32767, -32768, 258}},
      {22050, 2, {100, -100, 7, 8}},
      {44100, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " Hz x" + std::to_string(c.channels));
    PcmClip clip;
    clip.name = "t";
    clip.sampleRate = c.rate;
    clip.channels = c.channels;
    clip.samples = c.samples;
    const std::vector<uint8_t> w = ToWav(clip);
    // Two bytes a sample: the six samples of the first case make 12, and a file of 56.
    const uint32_t dataBytes = static_cast<uint32_t>(c.samples.size() * 2);
    ASSERT_EQ(w.size(), 44u + dataBytes);
    EXPECT_EQ(Tag(w, 0), "RIFF");
    // The RIFF size leaves out its own first 8 bytes, so 44 - 8 = 36 plus the data.
    EXPECT_EQ(U32(w, 4), 36u + dataBytes);
    EXPECT_EQ(Tag(w, 8), "WAVE");
    EXPECT_EQ(Tag(w, 12), "fmt ");
    EXPECT_EQ(U32(w, 16), 16u);
    EXPECT_EQ(U16(w, 20), 1u);  // PCM
    EXPECT_EQ(U16(w, 22), c.channels);
    EXPECT_EQ(U32(w, 24), static_cast<uint32_t>(c.rate));
    // Bytes per second: 22050 * 2 channels * 2 bytes = 88200 in the second case.
    EXPECT_EQ(U32(w, 28), static_cast<uint32_t>(c.rate * c.channels * 2));
    // Bytes per frame, one sample for each channel.
    EXPECT_EQ(U16(w, 32), c.channels * 2);
    EXPECT_EQ(U16(w, 34), 16u);
    EXPECT_EQ(Tag(w, 36), "data");
    EXPECT_EQ(U32(w, 40), dataBytes);
    for (std::size_t i = 0; i < c.samples.size(); ++i)
      EXPECT_EQ(static_cast<int16_t>(U16(w, 44 + 2 * i)), c.samples[i]) << "sample " << i;
  }
}

// The same size rule on a rendered clip, whose data is far longer than the hand-made cases.
TEST(AudioSynth, WavOfARealClipHasItsLength) {
  const PcmClip c = ovr::GameClips().Render("ovenDone");
  const auto w = ToWav(c);
  EXPECT_EQ(U32(w, 40), c.samples.size() * 2);
  EXPECT_EQ(w.size(), 44 + c.samples.size() * 2);
}
