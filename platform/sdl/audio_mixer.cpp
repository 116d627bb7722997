#include "platform/sdl/audio_mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace ovr {
namespace {

// Voices are summed a block at a time in 32 bits: 64 voices at full scale
// stay far inside the range, and the block lives on the callback's stack.
constexpr std::size_t kBlock = 256;
constexpr int32_t kUnity = 1 << 15;

// Adds `count` samples of one voice into acc, wrapping or stopping at the end.
void AddVoice(MixVoice& v, int32_t gain, int32_t* acc, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    if (v.position >= v.clip.size()) {
      if (!v.loop || v.clip.empty()) {
        v.playing = false;
        return;
      }
      v.position = 0;
    }
    const std::size_t n = std::min(count - done, v.clip.size() - v.position);
    const int16_t* src = v.clip.data() + v.position;
    if (gain == kUnity) {
      for (std::size_t i = 0; i < n; ++i) acc[done + i] += src[i];
    } else if (gain != 0) {
      for (std::size_t i = 0; i < n; ++i) acc[done + i] += (src[i] * gain) >> 15;
    }
    v.position += n;
    done += n;
  }
  // A one-shot that ended exactly on the buffer's end is over now, not one
  // buffer later, so "is it playing" turns false as soon as it can.
  if (v.position >= v.clip.size() && !v.loop) v.playing = false;
}

}  // namespace

int32_t MixGain(float volume) {
  if (!(volume > 0)) return 0;  // NaN too
  if (volume >= 1) return kUnity;
  return static_cast<int32_t>(std::lround(volume * kUnity));
}

void MixVoices(std::span<MixVoice> voices, std::span<int16_t> out) {
  std::array<int32_t, kBlock> acc;
  for (std::size_t start = 0; start < out.size(); start += kBlock) {
    const std::size_t count = std::min(kBlock, out.size() - start);
    std::fill_n(acc.begin(), count, 0);
    for (MixVoice& v : voices)
      if (v.playing) AddVoice(v, MixGain(v.volume), acc.data(), count);
    for (std::size_t i = 0; i < count; ++i)
      out[start + i] = static_cast<int16_t>(
          std::clamp<int32_t>(acc[i], std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
  }
}

}  // namespace ovr
