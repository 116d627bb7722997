#include "platform/audio_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace ovr {
namespace {

constexpr int kRate = 44100;
constexpr float kPeak = 0.7079f;      // -3 dBFS
constexpr float kSoftPeak = 0.2512f;  // -12 dBFS, for the fallback click

// ---------------------------------------------------------------------------
// Oscillators and noise

enum class Wave { Sine, Square, Triangle, Noise };

// Sine of a phase given in turns (0..1), by the refined parabola; the error is
// ~0.1 %, inaudible here and much cheaper than std::sin per sample.
inline float SinTurn(float p) {
  float x = 2.0f * p - 1.0f;  // -1..1, sin(pi x) = -sin(2 pi p)
  float y = 4.0f * x * (1.0f - std::fabs(x));
  y = 0.225f * (y * std::fabs(y) - y) + y;
  return -y;
}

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

inline float OnePoleCoeff(float hz) { return 1.0f - std::exp(-6.2831853f * hz / static_cast<float>(kRate)); }

// A mono float buffer that voices are mixed into. A looping track wraps the
// tails of late notes round to its start, so the loop point is seamless.
class Track {
 public:
  Track(double seconds, bool loop, uint32_t seed)
      : buf_(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f), loop_(loop), noise_{seed ? seed : 1u} {}

  Noise& Rng() { return noise_; }

  void Add(const Voice& v) {
    if (v.lowpass > 0.0f || v.highpass > 0.0f) {
      Dispatch<true>(v);
    } else {
      Dispatch<false>(v);
    }
  }

  // Scales to the target peak; one-shots get short fades so they start and end at rest.
  PcmClip Finish(std::string_view name, float peak = kPeak) {
    if (!loop_) {
      const std::size_t in = std::min<std::size_t>(buf_.size(), kRate / 500);   // 2 ms
      const std::size_t out = std::min<std::size_t>(buf_.size(), kRate / 100);  // 10 ms
      for (std::size_t i = 0; i < in; ++i) buf_[i] *= static_cast<float>(i) / in;
      for (std::size_t i = 0; i < out; ++i) buf_[buf_.size() - 1 - i] *= static_cast<float>(i) / out;
    }
    float maxAbs = 0.0f;
    for (float s : buf_) maxAbs = std::max(maxAbs, std::fabs(s));
    const float gain = maxAbs > 0.0f ? peak / maxAbs : 0.0f;

    PcmClip clip;
    clip.name = std::string(name);
    clip.loop = loop_;
    clip.samples.resize(buf_.size());
    for (std::size_t i = 0; i < buf_.size(); ++i) {
      const float v = std::clamp(buf_[i] * gain, -1.0f, 1.0f) * 32767.0f;
      clip.samples[i] = static_cast<int16_t>(v < 0.0f ? v - 0.5f : v + 0.5f);  // round half away
    }
    return clip;
  }

 private:
  // The inner loop, specialised per waveform and filtering: it runs for every
  // sample of every note. The note is cut into attack, hold and release
  // segments and those into blocks of 16 samples; vibrato and tremolo change
  // once per block.
  template <Wave W, bool Filtered>
  void Render(const Voice& v) {
    const long n = static_cast<long>(buf_.size());
    long idx = std::lround(v.start * kRate);
    if (n == 0 || idx < 0 || (!loop_ && idx >= n)) return;
    if (loop_) idx %= n;
    long hold = std::max(1L, std::lround(v.dur * kRate));
    long att = std::min(hold, std::max(1L, std::lround(v.attack * kRate)));
    long rel = std::max(1L, std::lround(v.release * kRate));
    if (loop_ && hold + rel > n) {  // a looping note must not overlap itself
      hold = std::min(hold, n - 1);
      att = std::min(att, hold);
      rel = n - hold;
    }

    double inc = v.freq / kRate;
    const double glide = v.freqEnd > 0.0 ? std::pow(v.freqEnd / v.freq, 1.0 / hold) : 1.0;
    const float decMul = v.decay > 0.0f ? std::exp(-v.decay / kRate) : 1.0f;
    const float lpA = v.lowpass > 0.0f ? OnePoleCoeff(v.lowpass) : 1.0f, lpB = 1.0f - lpA;
    const float hpA = v.highpass > 0.0f ? OnePoleCoeff(v.highpass) : 0.0f, hpB = 1.0f - hpA;
    const bool wobble = v.vibDepth > 0.0f || v.tremDepth > 0.0f;
    constexpr long kBlock = 16;
    const float vibInc = kBlock * v.vibHz / kRate, tremInc = kBlock * v.tremHz / kRate;

    double phase = 0.0;
    float vibPhase = 0.0f, tremPhase = 0.0f, lp = 0.0f, hpLow = 0.0f;
    float ramp = 0.0f, dec = v.amp;
    Noise rng = noise_;
    float* const out = buf_.data();

    // Renders `count` samples whose envelope ramp moves by `rampStep` per sample.
    auto segment = [&](long count, float rampStep, double glideStep) {
      while (count > 0 && dec > 1e-5f) {
        const long chunk = std::min({count, kBlock, n - idx});
        double step = inc;
        float gain = dec;
        if (wobble) {
          step *= 1.0 + v.vibDepth * SinTurn(vibPhase);
          gain *= 1.0f - v.tremDepth * 0.5f * (1.0f - SinTurn(tremPhase));
          vibPhase += vibInc;
          if (vibPhase >= 1.0f) vibPhase -= 1.0f;
          tremPhase += tremInc;
          if (tremPhase >= 1.0f) tremPhase -= 1.0f;
        }
        // Locals, not the lambda's captures: the stores into the buffer could
        // alias captured floats and force a reload every sample.
        float* o = out + idx;
        double ph = phase;
        float lp0 = lp, hp0 = hpLow, r = ramp;
        const float duty = v.duty;
        Noise nz = rng;
        for (long j = 0; j < chunk; ++j) {
          float s;
          const float p = static_cast<float>(ph);
          if constexpr (W == Wave::Sine) s = SinTurn(p);
          if constexpr (W == Wave::Square) s = p < duty ? 1.0f : -1.0f;
          if constexpr (W == Wave::Triangle) s = 4.0f * std::fabs(p - 0.5f) - 1.0f;
          if constexpr (W == Wave::Noise) s = nz.Next();
          if constexpr (W != Wave::Noise) {
            ph += step;
            if (ph >= 1.0) ph -= 1.0;
          }
          if constexpr (Filtered) {
            lp0 = lpB * lp0 + lpA * s;
            hp0 = hpB * hp0 + hpA * lp0;
            s = lp0 - hp0;
          }
          r += rampStep;
          o[j] += r * gain * s;
          gain *= decMul;
        }
        phase = ph;
        lp = lp0;
        hpLow = hp0;
        ramp = r;
        rng = nz;
        // The decay and glide advance by whole blocks outside the sample loop.
        dec *= BlockPow(decMul, chunk);
        if (glideStep != 1.0) {
          inc *= std::pow(glideStep, static_cast<double>(chunk));
        }
        count -= chunk;
        idx += chunk;
        if (idx >= n) {
          if (!loop_) return false;
          idx = 0;
        }
      }
      return true;
    };
    if (segment(att, 1.0f / att, glide) && segment(hold - att, 0.0f, glide)) segment(rel, -ramp / rel, 1.0);
    noise_ = rng;
  }

  template <bool Filtered>
  void Dispatch(const Voice& v) {
    switch (v.wave) {
      case Wave::Sine:
        Render<Wave::Sine, Filtered>(v);
        break;
      case Wave::Square:
        Render<Wave::Square, Filtered>(v);
        break;
      case Wave::Triangle:
        Render<Wave::Triangle, Filtered>(v);
        break;
      case Wave::Noise:
        Render<Wave::Noise, Filtered>(v);
        break;
    }
  }

  // decMul^chunk, exact for the usual full block without calling pow.
  static float BlockPow(float m, long chunk) {
    if (m == 1.0f) return 1.0f;
    if (chunk == 16) {
      const float m2 = m * m, m4 = m2 * m2, m8 = m4 * m4;
      return m8 * m8;
    }
    return std::pow(m, static_cast<float>(chunk));
  }

  std::vector<float> buf_;
  bool loop_;
  Noise noise_;
};

// ---------------------------------------------------------------------------
// Notes and a tiny step sequencer

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// "C5", "F#4", "Bb3" -> MIDI number; -1 for anything else.
int ParseNote(std::string_view t) {
  static constexpr std::array<int, 7> kBase = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (t.size() < 2 || t[0] < 'A' || t[0] > 'G') return -1;
  int n = kBase[static_cast<std::size_t>(t[0] - 'A')];
  std::size_t i = 1;
  if (t[i] == '#') {
    ++n;
    ++i;
  } else if (t[i] == 'b') {
    --n;
    ++i;
  }
  if (i >= t.size() || t[i] < '0' || t[i] > '9') return -1;
  return n + 12 * (t[i] - '0' + 1);
}

// A line of steps: a note name starts a note, "-" holds the previous one a step
// longer, "." is a rest. Each note becomes a copy of `proto` at its time.
void Sequence(Track& t, std::string_view line, double stepSec, double offsetSec, const Voice& proto,
              double gate = 0.85) {
  std::vector<std::string_view> steps;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    if (j > i) steps.push_back(line.substr(i, j - i));
    i = j;
  }
  for (std::size_t s = 0; s < steps.size(); ++s) {
    const int note = ParseNote(steps[s]);
    if (note < 0) continue;
    std::size_t len = 1;
    while (s + len < steps.size() && steps[s + len] == "-") ++len;
    Voice v = proto;
    v.freq = Midi(note);
    v.start = offsetSec + s * stepSec;
    v.dur = len * stepSec * gate;
    t.Add(v);
  }
}

// ---------------------------------------------------------------------------
// Percussion shared by the music

void Kick(Track& t, double at, float amp) {
  t.Add({.wave = Wave::Sine,
         .freq = 150,
         .freqEnd = 45,
         .start = at,
         .dur = 0.12,
         .amp = amp,
         .attack = 0.001f,
         .release = 0.06f,
         .decay = 14.0f});
}

void Snare(Track& t, double at, float amp) {
  t.Add({.wave = Wave::Noise,
         .start = at,
         .dur = 0.09,
         .amp = amp,
         .attack = 0.001f,
         .release = 0.06f,
         .decay = 22.0f,
         .lowpass = 7000.0f,
         .highpass = 900.0f});
  t.Add({.wave = Wave::Triangle,
         .freq = 220,
         .freqEnd = 160,
         .start = at,
         .dur = 0.05,
         .amp = amp * 0.6f,
         .attack = 0.001f,
         .release = 0.04f,
         .decay = 30.0f});
}

void Hat(Track& t, double at, float amp) {
  t.Add({.wave = Wave::Noise,
         .start = at,
         .dur = 0.015,
         .amp = amp,
         .attack = 0.0005f,
         .release = 0.03f,
         .decay = 60.0f,
         .highpass = 7000.0f});
}

// A short tuned ping built from a few sines (bells, chimes, coins).
void Bell(Track& t, double at, double freq, float amp, float decay,
          std::initializer_list<std::pair<float, float>> partials) {
  float k = 1.0f;
  for (const auto& [ratio, level] : partials) {
    t.Add({.wave = Wave::Sine,
           .freq = freq * ratio,
           .start = at,
           .dur = 3.0 / decay,
           .amp = amp * level,
           .attack = 0.002f,
           .release = 0.05f,
           .decay = decay * k});
    k *= 1.35f;  // higher partials die sooner, like a struck bar
  }
}

// ---------------------------------------------------------------------------
// Effects

PcmClip Click(std::string_view name, float peak) {
  Track t(0.06, false, 11);
  t.Add({.wave = Wave::Sine,
         .freq = 1800,
         .freqEnd = 900,
         .dur = 0.03,
         .amp = 0.8f,
         .attack = 0.0008f,
         .release = 0.02f,
         .decay = 70.0f});
  t.Add({.wave = Wave::Noise, .dur = 0.006, .amp = 0.35f, .attack = 0.0003f, .release = 0.006f, .highpass = 2500.0f});
  return t.Finish(name, peak);
}

PcmClip Tap() {
  Track t(0.09, false, 12);
  t.Add({.wave = Wave::Triangle,
         .freq = 620,
         .freqEnd = 380,
         .dur = 0.04,
         .amp = 0.7f,
         .attack = 0.002f,
         .release = 0.04f,
         .decay = 40.0f,
         .lowpass = 2500.0f});
  t.Add({.wave = Wave::Noise, .dur = 0.012, .amp = 0.25f, .attack = 0.001f, .release = 0.01f, .lowpass = 1800.0f});
  return t.Finish("Tap");
}

PcmClip Sparkle() {
  Track t(0.9, false, 13);
  const int notes[] = {84, 88, 91, 96, 100, 103};  // C6 E6 G6 C7 E7 G7
  for (int i = 0; i < 6; ++i) Bell(t, 0.045 * i, Midi(notes[i]), 0.5f, 7.0f, {{1.0f, 1.0f}, {2.0f, 0.25f}});
  for (int i = 0; i < 14; ++i) {  // glitter: tiny random high pings
    t.Add({.wave = Wave::Sine,
           .freq = 3000 + 3000 * t.Rng().Uniform(),
           .start = 0.05 + 0.04 * i,
           .dur = 0.01,
           .amp = 0.08f,
           .attack = 0.001f,
           .release = 0.05f,
           .decay = 40.0f});
  }
  return t.Finish("sparkle");
}

PcmClip ItemTrash() {
  Track t(0.5, false, 14);
  Voice whoosh;  // air rushing as the item drops in
  whoosh.wave = Wave::Noise;
  whoosh.dur = 0.16;
  whoosh.amp = 0.5f;
  whoosh.attack = 0.12f;
  whoosh.release = 0.04f;
  whoosh.lowpass = 2200.0f;
  whoosh.highpass = 300.0f;
  t.Add(whoosh);
  t.Add({.wave = Wave::Sine,
         .freq = 130,
         .freqEnd = 50,
         .start = 0.16,
         .dur = 0.15,
         .amp = 1.0f,
         .attack = 0.002f,
         .release = 0.12f,
         .decay = 12.0f});
  Voice rattle;  // the bin's lid and contents
  rattle.wave = Wave::Noise;
  rattle.start = 0.16;
  rattle.dur = 0.08;
  rattle.amp = 0.45f;
  rattle.attack = 0.001f;
  rattle.release = 0.1f;
  rattle.decay = 25.0f;
  rattle.lowpass = 900.0f;
  t.Add(rattle);
  return t.Finish("itemTrash");
}

PcmClip OrderComplete() {
  Track t(1.0, false, 15);
  Bell(t, 0.0, Midi(79), 0.5f, 5.0f, {{1.0f, 1.0f}, {2.0f, 0.3f}, {3.0f, 0.1f}});    // G5
  Bell(t, 0.11, Midi(84), 0.55f, 4.0f, {{1.0f, 1.0f}, {2.0f, 0.3f}, {3.0f, 0.1f}});  // C6
  Voice coin;                                                                        // two-step coin ring: B6 then E7
  coin.wave = Wave::Square;
  coin.duty = 0.5f;
  coin.freq = Midi(95);
  coin.start = 0.22;
  coin.dur = 0.06;
  coin.amp = 0.18f;
  coin.attack = 0.001f;
  coin.release = 0.01f;
  coin.lowpass = 6000.0f;
  t.Add(coin);
  coin.freq = Midi(100);
  coin.start = 0.28;
  coin.dur = 0.3;
  coin.release = 0.3f;
  coin.decay = 6.0f;
  t.Add(coin);
  return t.Finish("orderComplete");
}

PcmClip Burn() {
  Track t(0.65, false, 16);
  t.Add({.wave = Wave::Noise,
         .dur = 0.45,
         .amp = 0.35f,
         .attack = 0.02f,
         .release = 0.18f,
         .tremHz = 23.0f,
         .tremDepth = 0.6f,
         .highpass = 3000.0f});
  for (int i = 0; i < 26; ++i) {  // fat popping in the pan
    t.Add({.wave = Wave::Noise,
           .start = 0.55 * t.Rng().Uniform(),
           .dur = 0.002,
           .amp = 0.4f + 0.5f * t.Rng().Uniform(),
           .attack = 0.0003f,
           .release = 0.008f,
           .highpass = 1500.0f});
  }
  return t.Finish("burn");
}

PcmClip OvenDone() {
  Track t(1.3, false, 17);
  Bell(t, 0.0, Midi(88), 0.6f, 3.2f, {{1.0f, 1.0f}, {2.0f, 0.45f}, {2.76f, 0.3f}, {4.07f, 0.15f}, {5.4f, 0.08f}});
  return t.Finish("ovenDone");
}

PcmClip Star() {
  Track t(0.55, false, 18);
  t.Add(
      {.wave = Wave::Sine, .freq = 800, .freqEnd = 1600, .dur = 0.14, .amp = 0.6f, .attack = 0.004f, .release = 0.01f});
  Bell(t, 0.14, 1600, 0.6f, 7.0f, {{1.0f, 1.0f}, {2.0f, 0.3f}, {3.0f, 0.08f}});
  return t.Finish("star");
}

PcmClip LevelPass() {
  Track t(1.8, false, 19);
  Voice brass;
  brass.wave = Wave::Square;
  brass.duty = 0.3f;
  brass.amp = 0.22f;
  brass.attack = 0.01f;
  brass.release = 0.06f;
  brass.lowpass = 2800.0f;
  const double step = 0.12;
  Sequence(t, "C5 E5 G5 C6 . G5 C6 - -", step, 0.0, brass, 0.9);
  brass.release = 0.5f;
  brass.vibHz = 5.5f;
  brass.vibDepth = 0.006f;
  for (int n : {72, 76, 79, 84}) {  // the held final C major chord
    brass.freq = Midi(n);
    brass.start = 9 * step;
    brass.dur = 0.55;
    brass.amp = 0.14f;
    t.Add(brass);
  }
  t.Add({.wave = Wave::Triangle, .freq = Midi(48), .start = 9 * step, .dur = 0.55, .amp = 0.4f, .release = 0.5f});
  Kick(t, 0.0, 0.5f);
  Kick(t, 9 * step, 0.6f);
  return t.Finish("levelPass");
}

PcmClip LevelFail() {
  Track t(1.9, false, 20);
  Voice v;
  v.wave = Wave::Triangle;
  v.amp = 0.6f;
  v.attack = 0.01f;
  v.release = 0.08f;
  v.lowpass = 2500.0f;
  const int notes[] = {67, 66, 65};  // G4, F#4, F4, then a long wobbling E4
  for (int i = 0; i < 3; ++i) {
    v.freq = Midi(notes[i]);
    v.freqEnd = Midi(notes[i]) * 0.985;
    v.start = 0.3 * i;
    v.dur = 0.24;
    t.Add(v);
  }
  v.freq = Midi(64);
  v.freqEnd = Midi(63);
  v.start = 0.9;
  v.dur = 0.7;
  v.release = 0.25f;
  v.vibHz = 6.0f;
  v.vibDepth = 0.012f;
  t.Add(v);
  return t.Finish("levelFail");
}

// ---------------------------------------------------------------------------
// Loops

// Chord tones per bar for the plucked accompaniment.
using Chord = std::array<int, 3>;

// 8 bars of C major at 132 BPM: bouncy triangle melody, oom-pah bass and plucks.
PcmClip MenuMusic() {
  const double step = 10000.0 / kRate;  // an eighth note
  Track t(64 * step, true, 21);
  Voice lead;
  lead.wave = Wave::Triangle;
  lead.amp = 0.42f;
  lead.attack = 0.006f;
  lead.release = 0.07f;
  lead.decay = 1.5f;
  lead.vibHz = 5.0f;
  lead.vibDepth = 0.003f;
  Sequence(t,
           "E5 . G5 E5 C5 . E5 G5  A5 - G5 - E5 . C5 .  F5 . A5 F5 C5 . F5 A5  "
           "G5 - - . D5 E5 F5 D5  E5 . G5 E5 C6 - B5 A5  A5 . E5 . C5 . E5 A5  "
           "F5 A5 C6 A5 G5 B5 D6 B5  C6 - - - G5 . E5 .",
           step, 0.0, lead);
  Voice bass;
  bass.wave = Wave::Triangle;
  bass.amp = 0.5f;
  bass.attack = 0.005f;
  bass.release = 0.05f;
  bass.decay = 3.0f;
  Sequence(t,
           "C3 . G3 . C3 . G3 .  A2 . E3 . A2 . E3 .  F2 . C3 . F2 . C3 .  G2 . D3 . G2 . D3 .  "
           "C3 . G3 . C3 . G3 .  A2 . E3 . A2 . E3 .  F2 . C3 . G2 . D3 .  C3 . G3 . C3 . G2 .",
           step, 0.0, bass, 0.9);
  const Chord chords[8] = {{{60, 64, 67}}, {{57, 60, 64}}, {{57, 60, 65}}, {{55, 59, 62}},
                           {{60, 64, 67}}, {{57, 60, 64}}, {{57, 60, 65}}, {{55, 60, 64}}};
  Voice pluck;
  pluck.wave = Wave::Square;
  pluck.duty = 0.5f;
  pluck.amp = 0.07f;
  pluck.attack = 0.003f;
  pluck.release = 0.05f;
  pluck.decay = 9.0f;
  pluck.lowpass = 1800.0f;
  for (int bar = 0; bar < 8; ++bar) {
    for (int off : {1, 3, 5, 7}) {
      Chord c = chords[bar];
      if (bar == 6 && off >= 5) c = {{55, 59, 62}};  // the G half of the F-G bar
      for (int n : c) {
        pluck.freq = Midi(n);
        pluck.start = (bar * 8 + off) * step;
        pluck.dur = step * 0.5;
        t.Add(pluck);
      }
    }
    Kick(t, bar * 8 * step, 0.35f);
    Kick(t, (bar * 8 + 4) * step, 0.25f);
    for (int e = 0; e < 8; ++e) Hat(t, (bar * 8 + e) * step, e % 2 ? 0.09f : 0.05f);
  }
  return t.Finish("menuMusic");
}

// 8 bars of G major at 150 BPM: square lead, driving bass and a full beat.
PcmClip LevelMusic() {
  const double step = 8820.0 / kRate;  // an eighth note
  Track t(64 * step, true, 22);
  Voice lead;
  lead.wave = Wave::Square;
  lead.duty = 0.25f;
  lead.amp = 0.22f;
  lead.attack = 0.004f;
  lead.release = 0.05f;
  lead.decay = 2.0f;
  lead.lowpass = 3200.0f;
  Sequence(t,
           "B4 D5 G5 D5 B4 D5 G5 A5  F#5 - A5 - F#5 D5 E5 F#5  G5 - E5 - B4 E5 G5 B5  "
           "A5 - G5 E5 C5 - D5 E5  D5 G5 B5 G5 D5 G5 B5 D6  A5 F#5 D5 F#5 A5 - G5 F#5  "
           "E5 G5 C6 G5 F#5 A5 D6 A5  G5 - D5 - B4 - D5 .",
           step, 0.0, lead, 0.8);
  Voice bass;
  bass.wave = Wave::Triangle;
  bass.amp = 0.55f;
  bass.attack = 0.003f;
  bass.release = 0.03f;
  bass.decay = 4.0f;
  Sequence(t,
           "G2 G3 G2 G3 G2 G3 G2 G3  D2 D3 D2 D3 D2 D3 D2 D3  E2 E3 E2 E3 E2 E3 E2 E3  "
           "C2 C3 C2 C3 C2 C3 D2 D3  G2 G3 G2 G3 G2 G3 G2 G3  D2 D3 D2 D3 D2 D3 D2 D3  "
           "C2 C3 C2 C3 D2 D3 D2 D3  G2 G3 G2 G3 G2 D3 G2 .",
           step, 0.0, bass, 0.7);
  const Chord chords[8] = {{{59, 62, 67}}, {{57, 62, 66}}, {{59, 64, 67}}, {{60, 64, 67}},
                           {{59, 62, 67}}, {{57, 62, 66}}, {{60, 64, 67}}, {{59, 62, 67}}};
  Voice stab;
  stab.wave = Wave::Square;
  stab.duty = 0.5f;
  stab.amp = 0.06f;
  stab.attack = 0.002f;
  stab.release = 0.03f;
  stab.decay = 12.0f;
  stab.lowpass = 2200.0f;
  for (int bar = 0; bar < 8; ++bar) {
    for (int off : {1, 3, 5, 7}) {
      Chord c = chords[bar];
      if (bar == 6 && off >= 5) c = {{57, 62, 66}};  // the D half of the C-D bar
      for (int n : c) {
        stab.freq = Midi(n);
        stab.start = (bar * 8 + off) * step;
        stab.dur = step * 0.4;
        t.Add(stab);
      }
    }
    const double b = bar * 8 * step;
    Kick(t, b, 0.6f);
    Kick(t, b + 4 * step, 0.6f);
    if (bar % 2 == 1) Kick(t, b + 5 * step, 0.35f);
    Snare(t, b + 2 * step, 0.3f);
    Snare(t, b + 6 * step, 0.3f);
    for (int e = 0; e < 8; ++e) Hat(t, b + e * step, e % 2 ? 0.12f : 0.07f);
  }
  return t.Finish("levelMusic");
}

// 3 s of warm oven: a low hum whose cycles fit the loop exactly, soft air and
// a scatter of wood-fire crackles.
PcmClip OvenLoop() {
  const double len = 3.0;
  Track t(len, true, 23);
  Voice hum;
  hum.wave = Wave::Sine;
  hum.freq = 55.0;
  hum.dur = len;
  hum.amp = 0.35f;
  hum.attack = 0.0001f;
  hum.release = 0.0001f;
  hum.tremHz = 1.0f;
  hum.tremDepth = 0.3f;
  t.Add(hum);
  hum.freq = 110.0;
  hum.amp = 0.12f;
  hum.tremHz = 2.0f;
  t.Add(hum);
  Voice air;  // its release wraps over its own attack, crossfading the loop point
  air.wave = Wave::Noise;
  air.dur = len;
  air.attack = 0.4f;
  air.release = 0.4f;
  air.amp = 0.25f;
  air.lowpass = 700.0f;
  air.highpass = 120.0f;
  t.Add(air);
  for (int i = 0; i < 22; ++i) {
    t.Add({.wave = Wave::Noise,
           .start = len * t.Rng().Uniform(),
           .dur = 0.002,
           .amp = 0.3f + 0.5f * t.Rng().Uniform(),
           .attack = 0.0003f,
           .release = 0.012f,
           .lowpass = 4000.0f,
           .highpass = 600.0f});
  }
  return t.Finish("ovenLoop");
}

// A soft, low "uh-uh": two short falling notes.
PcmClip Refused() {
  Track t(0.26, false, 15);
  t.Add({.wave = Wave::Triangle,
         .freq = 392,
         .freqEnd = 370,
         .dur = 0.08,
         .amp = 0.45f,
         .attack = 0.004f,
         .release = 0.04f,
         .lowpass = 1800.0f});
  t.Add({.wave = Wave::Triangle,
         .freq = 294,
         .freqEnd = 262,
         .start = 0.11,
         .dur = 0.11,
         .amp = 0.45f,
         .attack = 0.004f,
         .release = 0.06f,
         .lowpass = 1500.0f});
  return t.Finish("refused");
}

struct Entry {
  const char* name;
  PcmClip (*make)();
};

PcmClip ClickClip() { return Click("click", kPeak); }

constexpr Entry kClips[] = {
    {"click", ClickClip},
    {"Tap", Tap},
    {"sparkle", Sparkle},
    {"itemTrash", ItemTrash},
    {"refused", Refused},
    {"orderComplete", OrderComplete},
    {"burn", Burn},
    {"ovenDone", OvenDone},
    {"star", Star},
    {"levelPass", LevelPass},
    {"levelFail", LevelFail},
    {"menuMusic", MenuMusic},
    {"levelMusic", LevelMusic},
    {"ovenLoop", OvenLoop},
};

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

PcmClip SynthesizeClip(std::string_view name) {
  for (const Entry& e : kClips)
    if (name == e.name) return e.make();
  return Click(name, kSoftPeak);
}

std::vector<std::string> SynthClipNames() {
  std::vector<std::string> names;
  for (const Entry& e : kClips) names.emplace_back(e.name);
  return names;
}

std::vector<uint8_t> ToWav(const PcmClip& clip) {
  const uint32_t channels = static_cast<uint32_t>(std::max(1, clip.channels));
  const uint32_t rate = static_cast<uint32_t>(std::max(1, clip.sampleRate));
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);  // fmt chunk size
  PutU16(out, 1);   // PCM
  PutU16(out, channels);
  PutU32(out, rate);
  PutU32(out, rate * channels * 2);  // byte rate
  PutU16(out, channels * 2);         // block align
  PutU16(out, 16);                   // bits per sample
  PutTag(out, "data");
  PutU32(out, dataBytes);
  for (int16_t s : clip.samples) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace ovr
