/*
 * Mixes voices into a float buffer and turns the result into 16-bit samples or WAV bytes. Add
 * picks one compiled inner loop by waveform and by filtering, and that loop adds onto what the
 * buffer already holds, so overlapping notes sum. Finish comes after the last Add: it fades
 * one-shots, scales the loudest sample to the requested peak and rounds. Sequence sits on top and
 * turns a line of text into one Add per note. Noise state carries over from one noise voice to the
 * next, so their order affects the samples.
 */
#include "platform/audio_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace ovr {
namespace {

constexpr int kRate = kSynthRate;

// Sine of a phase given in turns (0..1), by the refined parabola; the error is
// ~0.1 %, inaudible here and much cheaper than std::sin per sample.
inline float SinTurn(float p) {
  float x = 2.0f * p - 1.0f;  // -1..1, sin(pi x) = -sin(2 pi p)
  // The parabola is already exact at the peaks and zeros; the next line bends it between them. For
  // p = 0.125, x = -0.75 gives y = -0.75, refined to about -0.708, so the result is 0.708 against
  // a true 0.7071.
  float y = 4.0f * x * (1.0f - std::fabs(x));
  y = 0.225f * (y * std::fabs(y) - y) + y;
  return -y;
}

// The share of each new input sample that a one-pole filter takes in: 0 at 0 Hz, nearing 1 as the
// cutoff rises. 1000 Hz gives about 0.133.
inline float OnePoleCoeff(float hz) { return 1.0f - std::exp(-6.2831853f * hz / static_cast<float>(kRate)); }

// "C5", "F#4", "Bb3" -> MIDI number; -1 for anything else.
int ParseNote(std::string_view t) {
  // Semitones above C. Octaves start at C, so A and B have the highest values although they come
  // first here.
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
  // MIDI note 0 lies one octave below C0, hence the + 1: "A4" is 9 + 12 * 5 = 69 and "Bb3" is 10 +
  // 12 * 4 = 58. The lowest result, "Cb0", is 11, so no valid note collides with -1.
  return n + 12 * (t[i] - '0' + 1);
}

// Low byte first, as RIFF requires, whatever the byte order of the host.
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

// ---------------------------------------------------------------------------
// Track

Track::Track(double seconds, bool loop, uint32_t seed)
    : buf_(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f), loop_(loop), noise_{seed ? seed : 1u} {}

void Track::Add(const Voice& v) {
  if (v.lowpass > 0.0f || v.highpass > 0.0f) {
    Dispatch<true>(v);
  } else {
    Dispatch<false>(v);
  }
}

PcmClip Track::Finish(std::string_view name, float peak) {
  if (!loop_) {
    // The fades are 88 and 441 samples long; a shorter buffer caps them, which keeps the indices
    // below in range.
    const std::size_t in = std::min<std::size_t>(buf_.size(), kRate / 500);   // 2 ms
    const std::size_t out = std::min<std::size_t>(buf_.size(), kRate / 100);  // 10 ms
    for (std::size_t i = 0; i < in; ++i) buf_[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i) buf_[buf_.size() - 1 - i] *= static_cast<float>(i) / out;
  }
  // Measured after the fades, so a loud click that they removed does not hold down the gain.
  float maxAbs = 0.0f;
  for (float s : buf_) maxAbs = std::max(maxAbs, std::fabs(s));
  // A silent buffer has no peak to scale to; gain 0 avoids the division and keeps it silent.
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

// The inner loop, specialised per waveform and filtering: it runs for every
// sample of every note. The note is cut into attack, hold and release
// segments and those into blocks of 16 samples; vibrato and tremolo change
// once per block.
template <Wave W, bool Filtered>
void Track::Render(const Voice& v) {
  const long n = static_cast<long>(buf_.size());
  long idx = std::lround(v.start * kRate);
  if (n == 0 || idx < 0 || (!loop_ && idx >= n)) return;
  if (loop_) idx %= n;
  // At least one sample each, because the envelope slopes and the glide root divide by these
  // lengths. The attack lies inside the hold time, so it is capped by it.
  long hold = std::max(1L, std::lround(v.dur * kRate));
  long att = std::min(hold, std::max(1L, std::lround(v.attack * kRate)));
  long rel = std::max(1L, std::lround(v.release * kRate));
  // With n = 44100, hold = 44000 and rel = 1764, the release shrinks to 100 samples and the note
  // fills the loop exactly once.
  if (loop_ && hold + rel > n) {  // a looping note must not overlap itself
    hold = std::min(hold, n - 1);
    att = std::min(att, hold);
    rel = n - hold;
  }

  double inc = v.freq / kRate;
  // The per-sample frequency ratio: multiplied in `hold` times, it leads from freq to freqEnd.
  const double glide = v.freqEnd > 0.0 ? std::pow(v.freqEnd / v.freq, 1.0 / hold) : 1.0;
  const float decMul = v.decay > 0.0f ? std::exp(-v.decay / kRate) : 1.0f;
  // A filter that is off gets a neutral coefficient, so one loop serves either or both: lpA = 1
  // passes the input through, hpA = 0 keeps the subtracted low part at zero.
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
    // Once the decay makes the voice inaudible, this segment and those after it stop early. An amp
    // of 0 renders nothing for the same reason.
    while (count > 0 && dec > 1e-5f) {
      // A chunk also ends at the buffer's end, so the sample loop needs no wrap check.
      const long chunk = std::min({count, kBlock, n - idx});
      double step = inc;
      float gain = dec;
      if (wobble) {
        step *= 1.0 + v.vibDepth * SinTurn(vibPhase);
        // Swings the gain between full and 1 - tremDepth: a depth of 0.4 moves it between 1.0 and
        // 0.6.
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
          // The highpass is made by tracking the low part of the signal and subtracting it.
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
        // False breaks the && chain below, so no later segment writes past the end of a one-shot.
        if (!loop_) return false;
        idx = 0;
      }
    }
    return true;
  };
  // The release falls from whatever level the ramp reached, which lands it at zero after `rel`
  // samples.
  if (segment(att, 1.0f / att, glide) && segment(hold - att, 0.0f, glide)) segment(rel, -ramp / rel, 1.0);
  noise_ = rng;
}

template <bool Filtered>
void Track::Dispatch(const Voice& v) {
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
float Track::BlockPow(float m, long chunk) {
  if (m == 1.0f) return 1.0f;
  // Four squarings give the 16th power; shorter chunks occur at segment ends and at the buffer's
  // end.
  if (chunk == 16) {
    const float m2 = m * m, m4 = m2 * m2, m8 = m4 * m4;
    return m8 * m8;
  }
  return std::pow(m, static_cast<float>(chunk));
}

// ---------------------------------------------------------------------------
// Notes and the step sequencer

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

void Sequence(Track& t, std::string_view line, double stepSec, double offsetSec, const Voice& proto, double gate) {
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
    // Rests and unreadable steps sound nothing but still take up their time slot.
    if (note < 0) continue;
    std::size_t len = 1;
    while (s + len < steps.size() && steps[s + len] == "-") ++len;
    Voice v = proto;
    v.freq = Midi(note);
    v.start = offsetSec + s * stepSec;
    // For "C5 - . E5" with steps of 0.25 s and gate 0.85, C5 lasts 2 * 0.25 * 0.85 = 0.425 s and
    // E5 starts 0.75 s after the offset.
    v.dur = len * stepSec * gate;
    t.Add(v);
  }
}

// ---------------------------------------------------------------------------
// Clip tables and WAV

PcmClip ClipTable::Render(std::string_view name) const {
  for (const ClipRecipe& r : clips)
    if (name == r.name) return r.make();
  if (placeholder) return placeholder(name);
  PcmClip empty;
  empty.name = std::string(name);
  return empty;
}

std::vector<std::string> ClipTable::Names() const {
  std::vector<std::string> names;
  for (const ClipRecipe& r : clips) names.emplace_back(r.name);
  return names;
}

std::vector<uint8_t> ToWav(const PcmClip& clip) {
  const uint32_t channels = static_cast<uint32_t>(std::max(1, clip.channels));
  const uint32_t rate = static_cast<uint32_t>(std::max(1, clip.sampleRate));
  const uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 header bytes less 8 is 36.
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
  // The cast keeps the two's complement bits, so -1 is written as FF FF.
  for (int16_t s : clip.samples) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace ovr
