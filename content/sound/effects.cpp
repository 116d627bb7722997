// The game's sound effects: taps, chimes, the bin, burning and fanfares.
#include "content/sound/instruments.h"
#include "content/sound/recipes.h"

namespace ovr::sound {
namespace {

constexpr float kSoftPeak = 0.2512f;  // -12 dBFS, for the placeholder click

// Gives Click and Placeholder the same waveform, a falling sine with a brief noise tick on its
// front; only the clip's name and the peak passed to Finish differ.
PcmClip ClickAt(std::string_view name, float peak) {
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

}  // namespace

PcmClip Click() { return ClickAt("click", Track::kPeak); }

// The clip carries the name that was asked for, not a fixed one.
PcmClip Placeholder(std::string_view name) { return ClickAt(name, kSoftPeak); }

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
  // The chimes start 45 ms apart, the last at 0.225 s, and each lasts 3 / 7 = 0.43 s, so the six
  // notes overlap into a chord.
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
  // The long attack takes up 0.12 s of the 0.16 s body, so the air swells towards the impact. The
  // thump and the rattle both start at 0.16, so a change to this length has to move them too.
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
  // The second bell enters at 0.11 s while the first is still ringing (3 / 5 = 0.6 s), and the
  // coin follows at 0.22 s, which keeps the three events evenly spaced.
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
  // The same voice is reused for the second step, so wave, duty, amp, attack and lowpass carry
  // over. It starts at 0.28 s, just where the first step's body ends (0.22 + 0.06).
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
  // A steady sizzle: high-passed noise whose level flutters 23 times a second, under the separate
  // pops below.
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
  // The ratios 2.76, 4.07 and 5.4 are not whole multiples of the note, which makes this ring
  // metallic, unlike the chimes built on ratios 1, 2 and 3. The low decay of 3.2 lets it last 3 /
  // 3.2 = 0.94 s.
  Bell(t, 0.0, Midi(88), 0.6f, 3.2f, {{1.0f, 1.0f}, {2.0f, 0.45f}, {2.76f, 0.3f}, {4.07f, 0.15f}, {5.4f, 0.08f}});
  return t.Finish("ovenDone");
}

PcmClip Star() {
  Track t(0.55, false, 18);
  t.Add(
      {.wave = Wave::Sine, .freq = 800, .freqEnd = 1600, .dur = 0.14, .amp = 0.6f, .attack = 0.004f, .release = 0.01f});
  // The bell takes over at the moment and pitch where the sweep ends, 0.14 s and 1600 Hz, so the
  // two sound like one gesture; change them together.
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
  // The nine tokens fill steps 0 to 8, so the held chord, its bass note and the second kick all
  // come in at step 9, which is 9 * 0.12 = 1.08 s. Adding or dropping a token means changing that
  // 9 in each place.
  Sequence(t, "C5 E5 G5 C6 . G5 C6 - -", step, 0.0, brass, 0.9);
  brass.release = 0.5f;
  brass.vibHz = 5.5f;
  brass.vibDepth = 0.006f;
  for (int n : {72, 76, 79, 84}) {  // the held final C major chord
    brass.freq = Midi(n);
    brass.start = 9 * step;
    brass.dur = 0.55;
    // Quieter than the run's 0.22 because four of these voices sound together.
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
    // Each note sags by 1.5 percent as it sounds: G4 falls from 392 Hz to about 386 Hz.
    v.freqEnd = Midi(notes[i]) * 0.985;
    v.start = 0.3 * i;
    v.dur = 0.24;
    t.Add(v);
  }
  v.freq = Midi(64);
  // Has to be set again because the voice is reused: with the value left from F4, about 344 Hz,
  // this E4 of 330 Hz would slide up instead of down a semitone.
  v.freqEnd = Midi(63);
  v.start = 0.9;
  v.dur = 0.7;
  v.release = 0.25f;
  v.vibHz = 6.0f;
  v.vibDepth = 0.012f;
  t.Add(v);
  return t.Finish("levelFail");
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
  // Starts 30 ms after the first note's 0.08 s body, so the ear hears two separate notes.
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

}  // namespace ovr::sound
