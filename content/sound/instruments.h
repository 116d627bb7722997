#pragma once
// The percussion and bells the game's clips and tunes are built from.

#include <initializer_list>
#include <utility>

#include "platform/audio_synth.h"

namespace ovr::sound {

void Kick(Track& t, double at, float amp);
void Snare(Track& t, double at, float amp);
void Hat(Track& t, double at, float amp);
// A short tuned ping built from a few sines (bells, chimes, coins): each
// partial is a (frequency ratio, level) pair.
void Bell(Track& t, double at, double freq, float amp, float decay,
          std::initializer_list<std::pair<float, float>> partials);

}  // namespace ovr::sound
