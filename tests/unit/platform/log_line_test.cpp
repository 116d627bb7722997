// Log lines from game code carry their tag and the place that wrote them,
// with the path shown from the project's root.
#include "platform/log_line.h"

#include <gtest/gtest.h>

#include <string>

namespace ovr {
namespace {

TEST(LogLine, TagMessageAndPlaceInOneLine) {
  Log log;
  log.SetEcho(false);
  const int line = __LINE__ + 1;
  LogWarning(log, "Oven", "no pizza");
  LogError(log, "MenuManager", "two screens");
  LogInfo(log, "Level", "started");
  const auto lines = log.TakeRecent();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "[warning] [Oven] no pizza (tests/unit/platform/log_line_test.cpp:" + std::to_string(line) + ")");
  EXPECT_EQ(lines[1].rfind("[error] [MenuManager] two screens (tests/unit/platform/", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2].rfind("[info] [Level] started (", 0), 0u) << lines[2];
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace ovr
