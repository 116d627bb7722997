// The window never opens smaller than the size its text can be read in.
#include <gtest/gtest.h>

#include "app/window_setup.h"

namespace ovr::test {
namespace {

TEST(WindowSize, OpensNoSmallerThanTheReadableMinimum) {
  struct Case {
    int askW, askH, w, h;
  };
  for (Case c : {Case{640, 360, 960, 540}, Case{1920, 400, 1920, 540}, Case{1280, 720, 1280, 720}}) {
    SCOPED_TRACE(std::to_string(c.askW) + "x" + std::to_string(c.askH));
    Options options;
    options.windowed = std::pair(c.askW, c.askH);
    int w = 0, h = 0;
    InitialWindowSize(options, w, h);
    EXPECT_EQ(w, c.w);
    EXPECT_EQ(h, c.h);
  }
}

}  // namespace
}  // namespace ovr::test
