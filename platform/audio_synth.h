#pragma once
// The sound synthesiser: oscillators, seeded noise, envelopes and one-pole
// filters mixed into a Track, a step sequencer for lines of notes, and a WAV
// writer. Which clips exist and how each is made (the game's sound design) is
// handed in from above as a ClipTable; no audio files ship with the game.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ovr {

constexpr int kSynthRate = 44100;

// A rendered clip: interleaved signed 16-bit samples.
struct PcmClip {
  std::string name;
  int sampleRate = kSynthRate;
  int channels = 1;
  std::vector<int16_t> samples;
  bool loop = false;  // true for music and the oven hum: the end joins the start seamlessly
};

enum class Wave { Sine, Square, Triangle, Noise };

// xorshift32: seeded per clip so every start-up renders the same samples.
struct Noise {
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
  }
  float Uniform() { return 0.5f * (Next() + 1.0f); }  // 0..1
};

// One note or noise burst. Times are in seconds.
struct Voice {
  Wave wave = Wave::Sine;
  double freq = 440.0;
  double freqEnd = 0.0;  // exponential glide to this over `dur` (0: none)
  double start = 0.0;
  double dur = 0.1;  // time until the release starts
  float amp = 0.5f;
  float attack = 0.004f;
  float release = 0.04f;
  float decay = 0.0f;                     // exponential decay rate, 1/s (0: held)
  float duty = 0.5f;                      // square only
  float vibHz = 0.0f, vibDepth = 0.0f;    // pitch wobble, depth as a frequency fraction
  float tremHz = 0.0f, tremDepth = 0.0f;  // amplitude wobble, 0..1
  float lowpass = 0.0f;                   // one-pole cutoff in Hz (0: off)
  float highpass = 0.0f;                  // one-pole cutoff in Hz (0: off)
};

// A mono float buffer (44.1 kHz) that voices are mixed into. A looping track
// wraps the tails of late notes round to its start, so the loop point is seamless.
class Track {
 public:
  static constexpr float kPeak = 0.7079f;  // -3 dBFS

  Track(double seconds, bool loop, uint32_t seed);

  Noise& Rng() { return noise_; }
  void Add(const Voice& v);
  // Scales to the target peak; one-shots get short fades so they start and end at rest.
  PcmClip Finish(std::string_view name, float peak = kPeak);

 private:
  template <Wave W, bool Filtered>
  void Render(const Voice& v);
  template <bool Filtered>
  void Dispatch(const Voice& v);
  static float BlockPow(float m, long chunk);

  std::vector<float> buf_;
  bool loop_;
  Noise noise_;
};

// The frequency of a MIDI note number (69: A4, 440 Hz).
double Midi(int note);

// A line of steps: a note name ("C5", "F#4", "Bb3") starts a note, "-" holds
// the previous one a step longer, "." is a rest. Each note becomes a copy of
// `proto` at its time, sounding for `gate` of its steps.
void Sequence(Track& t, std::string_view line, double stepSec, double offsetSec, const Voice& proto,
              double gate = 0.85);

// How to make one named clip.
struct ClipRecipe {
  const char* name;
  PcmClip (*make)();
};

// The clips a game has, by name, and what stands in for a name it lacks.
struct ClipTable {
  std::vector<ClipRecipe> clips;                            // in the order they are loaded
  PcmClip (*placeholder)(std::string_view name) = nullptr;  // nullptr: an empty clip

  // The clip of that name, the same on every call; an unknown name gives the placeholder.
  PcmClip Render(std::string_view name) const;
  // The names of `clips`, in their order.
  std::vector<std::string> Names() const;
};

// An in-memory RIFF/WAVE file (PCM, 16-bit) of the clip, for loaders that read WAV.
std::vector<uint8_t> ToWav(const PcmClip& clip);

}  // namespace ovr
