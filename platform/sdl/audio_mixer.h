#pragma once
// The game's own sample mixer: a fixed set of voices, each playing one mono
// 16-bit clip once or in a loop at its own volume, summed into the device's
// buffer. It is a plain function over buffers (no device, no locking, no
// allocation), so the audio callback can call it and tests can check it
// sample by sample; the caller keeps it and the voices' setters apart
// (SDL_LockAudioDevice).
#include <cstddef>
#include <cstdint>
#include <span>

namespace ovr {

struct MixVoice {
  std::span<const int16_t> clip;  // owned elsewhere; must outlive the voice's play
  std::size_t position = 0;       // next sample of clip to play
  float volume = 1;               // 0..1 (values outside are clamped)
  bool loop = false;
  bool playing = false;  // cleared by the mixer when a one-shot ends
};

// Fills `out` with the sum of every playing voice, each scaled by its volume,
// saturated to the 16-bit range (overflow never wraps into a crackle).
// Playing voices advance by out.size() samples: a looping voice goes on from
// its clip's start when it reaches the end (as often as the buffer needs), a
// one-shot stops at its end and the rest of the buffer is silence. A voice
// with an empty clip stops at once. `out` is silence when no voice plays.
void MixVoices(std::span<MixVoice> voices, std::span<int16_t> out);

// The 0..1 volume as the Q15 factor MixVoices scales by (1.0 = 32768).
int32_t MixGain(float volume);

}  // namespace ovr
