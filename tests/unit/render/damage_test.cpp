// Joining changed rectangles: what touches is joined, what lies apart stays
// apart, and a cap on their number keeps every changed pixel covered.
#include "platform/sdl/damage.h"

#include <gtest/gtest.h>

namespace ovr::test {
namespace {

// Runs a table of rectangle lists through MergeRects and checks the result three ways: how many
// rectangles are left, that Covers finds the pixels of each non-empty input inside them, and that
// no two of them intersect. Covers asks about the union, so one input may be spread over several
// results.
bool Covers(const std::vector<SDL_Rect>& rects, const SDL_Rect& r) {
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      bool in = false;
      for (const SDL_Rect& m : rects) in = in || (x >= m.x && y >= m.y && x < m.x + m.w && y < m.y + m.h);
      if (!in) return false;
    }
  return true;
}

// n x n small squares, apart from each other.
std::vector<SDL_Rect> Grid(int n) {
  std::vector<SDL_Rect> rects;
  // Squares 2 wide on a pitch of 5 leave gaps of 3, so Grid(10) gives 100 rectangles with no two
  // touching.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) rects.push_back({x * 5, y * 5, 2, 2});
  return rects;
}

// Joining has to repeat: in the case that reaches a third, the first two become {0, 0, 18, 18},
// and only that box meets the square at (15, 0).
TEST(MergeRects, JoinsWhatTouchesAndKeepsToTheCap) {
  struct Case {
    const char* what;
    std::vector<SDL_Rect> in;
    std::size_t cap, count;
  } cases[] = {
      {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, 16, 1},
      {"sharing an edge", {{0, 0, 10, 10}, {10, 0, 10, 10}}, 16, 1},
      {"apart", {{0, 0, 10, 10}, {20, 0, 10, 10}, {0, 30, 5, 5}}, 16, 3},
      {"a join that reaches a third", {{0, 0, 10, 10}, {8, 8, 10, 10}, {15, 0, 3, 3}}, 16, 1},
      {"empty ones dropped", {{0, 0, 0, 10}, {5, 5, 10, -1}, {40, 40, 2, 2}}, 16, 1},
      {"over the cap", {{0, 0, 4, 4}, {10, 0, 4, 4}, {20, 0, 4, 4}, {0, 50, 4, 4}, {60, 60, 4, 4}}, 2, 2},
      {"far over the cap: their bounding box", Grid(10), 2, 1},
  };
  for (const Case& c : cases) {
    // MergeRects rewrites its argument, so it gets a copy and c.in stays intact for the coverage
    // check.
    std::vector<SDL_Rect> rects = c.in;
    MergeRects(rects, c.cap);
    EXPECT_EQ(rects.size(), c.count) << c.what;
    for (const SDL_Rect& r : c.in) EXPECT_TRUE(Empty(r) || Covers(rects, r)) << c.what;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Intersects(rects[i], rects[j])) << c.what << ": nothing is drawn twice";
  }
}

}  // namespace
}  // namespace ovr::test
