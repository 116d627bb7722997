/*
 * Tests the log's three outlets together: the drained list of recent lines, the counts per level
 * and the optional file. Echo is switched off in each test to keep the output quiet. The last test
 * plants different things at the file's name before opening it, then inspects the folder
 * afterwards.
 */
#include "platform/log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "unit/support/temp_dir.h"

namespace ovr {
namespace {

TEST(Log, LinesCarryTheLevelAndTakeRecentDrains) {
  Log log;
  log.SetEcho(false);
  log.Info("started");
  log.Warning("odd");
  log.Error("bad");
  // Line breaks inside a message are written out as visible escapes, so one call can't produce
  // what looks like several log lines.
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
  // The file is read while the log is still open, so a line must have reached it by the time the
  // call returns.
  EXPECT_EQ(test::ReadFile(file), "[info] earlier run\n[error] now\n");

  Log other;
  other.SetEcho(false);
  EXPECT_FALSE(other.OpenFile(dir / "missing-folder" / "x.log"));
  // The failed open is itself logged as a warning, and later lines are still collected in memory.
  EXPECT_EQ(other.Count(LogLevel::Warning), 1u);
  other.Info("still here");
  EXPECT_EQ(other.TakeRecent().back(), "[info] still here");
}

// Whatever is planted at the log's name is moved aside, never written
// through, and an existing log is made private.
TEST(Log, FileIsNeverFollowedAndIsReadableByTheOwnerOnly) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const fs::path& dir, const fs::path& file)> plant;
  };
  const Case cases[] = {
      {"a link to a file outside",
       [](const fs::path& dir, const fs::path& file) { fs::create_symlink(dir / "outside.txt", file); }},
      {"a dangling link",
       [](const fs::path& dir, const fs::path& file) { fs::create_symlink(dir / "none" / "x", file); }},
      {"a folder", [](const fs::path&, const fs::path& file) { fs::create_directory(file); }},
      {"a world-readable log",
       [](const fs::path&, const fs::path& file) {
         test::WriteFile(file, "[info] earlier run\n");
         ::chmod(file.c_str(), 0644);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    const fs::path file = dir / "ovenrush.log";
    test::WriteFile(dir / "outside.txt", "keep");
    c.plant(dir.path(), file);
    // symlink_status looks at the entry itself, so a link to a regular file doesn't count as one.
    // Only the world-readable log gives true here, and it is the one case where the file is kept
    // and no warning is expected.
    const bool wasRegular = fs::is_regular_file(fs::symlink_status(file));
    Log log;
    log.SetEcho(false);
    ASSERT_TRUE(log.OpenFile(file));
    log.Info("now");
    EXPECT_EQ(test::ReadFile(dir / "outside.txt"), "keep");
    // Writing through the dangling link would have needed this folder.
    EXPECT_FALSE(fs::exists(dir / "none"));
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const std::string text = test::ReadFile(file);
    // "[info] now" and its newline make 11 characters. Only the end is compared, because the kept
    // log still has its earlier line in front.
    EXPECT_EQ(text.substr(text.size() - 11), "[info] now\n");
    std::size_t asides = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      // The comparison adds 1 for each entry whose name starts with the aside prefix, and 0
      // otherwise.
      asides += entry.path().filename().string().rfind("ovenrush.log.corrupt-", 0) == 0;
    }
    EXPECT_EQ(asides, wasRegular ? 0u : 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), wasRegular ? 0u : 1u);
  }
}

}  // namespace
}  // namespace ovr
