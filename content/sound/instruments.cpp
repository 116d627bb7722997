/*
 * Adds short percussion and bell voices to a track the caller owns, starting at the given second.
 * Nothing here finishes the track, so calls can be layered freely before the recipe calls Finish.
 */
#include "content/sound/instruments.h"

namespace ovr::sound {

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
  // The drum's tone under the noise, tied to the same amp: at 0.3 it plays at 0.18.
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

// The decay must be above zero, as it divides the length: 5 gives 0.6 s. All partials share that
// length, but with decay 5 the first three fade at 5, 6.75 and about 9.1.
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

}  // namespace ovr::sound
