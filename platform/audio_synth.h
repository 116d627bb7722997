#pragma once
// Every sound of the game is synthesised at start-up from oscillators, seeded
// noise and envelopes; no audio files ship with the game.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ovr {

// A rendered clip: interleaved signed 16-bit samples.
struct PcmClip {
  std::string name;
  int sampleRate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;
  bool loop = false;  // true for music and the oven hum: the end joins the start seamlessly
};

// Renders the clip of that name (44.1 kHz mono). The result is the same on every
// call. An unknown name gives a short, quiet click so a typo is audible but harmless.
PcmClip SynthesizeClip(std::string_view name);

// The names SynthesizeClip knows, in a fixed order.
std::vector<std::string> SynthClipNames();

// An in-memory RIFF/WAVE file (PCM, 16-bit) of the clip, for loaders that read WAV.
std::vector<uint8_t> ToWav(const PcmClip& clip);

}  // namespace ovr
