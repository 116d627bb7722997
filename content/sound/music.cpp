// The game's loops: the menu and level tunes and the oven's hum.
#include <array>

#include "content/sound/instruments.h"
#include "content/sound/recipes.h"

namespace ovr::sound {
namespace {

// Chord tones per bar for the plucked accompaniment.
using Chord = std::array<int, 3>;

// `chord` on the four off-beats of `bar` (eighth notes `step` long), each note
// held `hold` of a step; from the bar's second half `secondHalf` instead.
void OffbeatChords(Track& t, Voice v, int bar, double step, double hold, const Chord& chord, const Chord& secondHalf) {
  for (int off : {1, 3, 5, 7}) {
    for (int n : off >= 5 ? secondHalf : chord) {
      v.freq = Midi(n);
      v.start = (bar * 8 + off) * step;
      v.dur = step * hold;
      t.Add(v);
    }
  }
}

}  // namespace

// 8 bars of C major at 132 BPM: bouncy triangle melody, oom-pah bass and plucks.
PcmClip MenuMusic() {
  const double step = 10000.0 / kSynthRate;  // an eighth note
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
    const Chord g{{55, 59, 62}};  // the G half of the F-G bar
    OffbeatChords(t, pluck, bar, step, 0.5, chords[bar], bar == 6 ? g : chords[bar]);
    Kick(t, bar * 8 * step, 0.35f);
    Kick(t, (bar * 8 + 4) * step, 0.25f);
    for (int e = 0; e < 8; ++e) Hat(t, (bar * 8 + e) * step, e % 2 ? 0.09f : 0.05f);
  }
  return t.Finish("menuMusic");
}

// 8 bars of G major at 150 BPM: square lead, driving bass and a full beat.
PcmClip LevelMusic() {
  const double step = 8820.0 / kSynthRate;  // an eighth note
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
    const Chord d{{57, 62, 66}};  // the D half of the C-D bar
    OffbeatChords(t, stab, bar, step, 0.4, chords[bar], bar == 6 ? d : chords[bar]);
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

}  // namespace ovr::sound
