#pragma once

// Seedable random numbers with a fixed algorithm (xoshiro256**, seeded
// through splitmix64), so a seed gives the same run on every platform and
// standard library.

#include <cstdint>

namespace ovr {

// One step of splitmix64: advances `state` and returns the next output.
uint64_t SplitMix64(uint64_t& state);

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the
  // range is empty.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // Uniform float in [0, 1), in steps of 2^-24.
  float Value();
  // The raw 64-bit output.
  uint64_t Next();

 private:
  uint64_t s_[4] = {};
};

}  // namespace ovr
