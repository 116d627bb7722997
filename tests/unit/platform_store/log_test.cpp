#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"
#include "unit/support/temp_dir.h"

namespace ovr {
namespace {

TEST(Log, LinesCarryTheLevelAndTakeRecentDrains) {
  Log log;
  log.SetEcho(false);
  log.Info("started");
  log.Warning("odd");
  log.Error("bad");
  log.Write(LogLevel::Warning, "two\nlines\r");
  const std::vector<std::string> expected = {"[info] started", "[warning] odd", "[error] bad",
                                             "[warning] two\\nlines\\r"};
  EXPECT_EQ(log.TakeRecent(), expected);
  EXPECT_TRUE(log.TakeRecent().empty());
  EXPECT_EQ(log.Count(LogLevel::Info), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(Log, RecentKeepsTheNewestLines) {
  Log log;
  log.SetEcho(false);
  for (std::size_t i = 0; i < Log::kRecentLimit + 5; ++i) log.Info(std::to_string(i));
  const auto lines = log.TakeRecent();
  ASSERT_EQ(lines.size(), Log::kRecentLimit);
  EXPECT_EQ(lines.front(), "[info] 5");
  EXPECT_EQ(lines.back(), "[info] " + std::to_string(Log::kRecentLimit + 4));
  EXPECT_EQ(log.Count(LogLevel::Info), Log::kRecentLimit + 5);
}

TEST(Log, FileIsAppendedAndAFailedOpenKeepsLogging) {
  test::TempDir dir;
  const auto file = dir / "ovenrush.log";
  test::WriteFile(file, "[info] earlier run\n");
  Log log;
  log.SetEcho(false);
  ASSERT_TRUE(log.OpenFile(file));
  log.Error("now");
  EXPECT_EQ(test::ReadFile(file), "[info] earlier run\n[error] now\n");

  Log other;
  other.SetEcho(false);
  EXPECT_FALSE(other.OpenFile(dir / "missing-folder" / "x.log"));
  EXPECT_EQ(other.Count(LogLevel::Warning), 1u);
  other.Info("still here");
  EXPECT_EQ(other.TakeRecent().back(), "[info] still here");
}

}  // namespace
}  // namespace ovr
