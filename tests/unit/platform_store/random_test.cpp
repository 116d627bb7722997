/*
 * Pins down the random generator: its exact output for given seeds, the bounds of its ranges and
 * the evenness of its fractions. Seeds are fixed throughout, so even the statistical checks give
 * the same result on every run.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace ovr {
namespace {

std::vector<int32_t> Draw(Random& r, int n, int32_t lo, int32_t hi) {
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Range(lo, hi));
  return out;
}

TEST(Random, SplitMix64MatchesTheReferenceSequence) {
  uint64_t state = 1234567;
  const uint64_t expected[] = {6457827717110365317ull, 3203168211198807973ull, 9817491932198370423ull,
                               4593380528125082431ull, 16408922859458223821ull};
  // The state is passed by reference and moves on with each call, so the loop compares five
  // consecutive outputs.
  for (uint64_t e : expected) EXPECT_EQ(SplitMix64(state), e);
}

TEST(Random, SameSeedSameSequence) {
  Random a(42);
  Random b(42);
  Random c(43);
  const auto first = Draw(a, 50, 0, 1000);
  EXPECT_EQ(first, Draw(b, 50, 0, 1000));
  EXPECT_NE(first, Draw(c, 50, 0, 1000));
  // Reseeding must drop the progress made by the first 50 draws, or the sequence would carry on
  // instead of starting over.
  a.Seed(42);
  EXPECT_EQ(first, Draw(a, 50, 0, 1000));
  // Fixed outputs: a seed must replay the same run on any build.
  Random pinned(7);
  EXPECT_EQ(Draw(pinned, 8, 0, 10), (std::vector<int32_t>{9, 4, 9, 3, 2, 3, 4, 9}));
}

TEST(Random, RangeStaysInBoundsAndCoversIt) {
  struct Case {
    int32_t lo, hi;
  };
  const Case cases[] = {
      {0, 2}, {3, 4}, {-5, 5}, {0, 7}, {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}};
  Random r(1);
  for (const auto& c : cases) {
    std::set<int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
      const int32_t v = r.Range(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seen.insert(v);
    }
    // The upper bound is exclusive, so the width is hi - lo: 10 for -5..5. The last case has width
    // 4294967295, which needs 64 bits.
    const int64_t width = static_cast<int64_t>(c.hi) - c.lo;
    // With at most 10 possible values, 2000 draws should hit every one; the full 32-bit range
    // can't be covered that way.
    if (width <= 10) {
      EXPECT_EQ(static_cast<int64_t>(seen.size()), width) << c.lo << ".." << c.hi;
    }
  }
}

TEST(Random, EmptyRangeGivesTheMinimum) {
  Random r(9);
  EXPECT_EQ(r.Range(3, 3), 3);
  EXPECT_EQ(r.Range(5, 2), 5);
  // Here hi - lo doesn't fit in 32 bits, so a plain subtraction would overflow before the range
  // was seen to be empty.
  EXPECT_EQ(r.Range(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()),
            std::numeric_limits<int32_t>::max());
}

TEST(Random, ValueIsInUnitIntervalAndSpreadsOut) {
  Random r(5);
  int buckets[10] = {};
  for (int i = 0; i < 10000; ++i) {
    const float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    // The two assertions above keep the index within 0 to 9.
    ++buckets[static_cast<int>(v * 10)];
  }
  for (int count : buckets) {
    // 10000 draws over 10 buckets average 1000 each with a standard deviation of about 30, so the
    // limits lie five deviations away.
    EXPECT_GT(count, 850);
    EXPECT_LT(count, 1150);
  }
}

}  // namespace
}  // namespace ovr
