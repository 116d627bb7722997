/*
 * Checks how the data, config and cache folders are chosen from an optional override and the
 * environment, and what happens when a folder can't be made or used. Environment values come from
 * a fake lookup, so the real variables play no part in the choice. Data folders are created while
 * resolving and report the result in the returned value, whereas the cache path is just computed.
 * Tests that touch the disk work inside a temporary folder.
 */
#include "platform/data_dirs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

#include "unit/support/temp_dir.h"

namespace ovr {
namespace {

namespace fs = std::filesystem;

// The returned lookup owns the map, so the pointers it hands out stay valid as long as that lookup
// lives. A missing name gives null, while a variable set to nothing gives an empty string; the
// cases below use both.
EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const char* name) -> const char* {
    const auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
}

// Returns 0 when the path can't be read, so a missing folder fails the comparison with 0700
// instead of passing unnoticed.
unsigned ModeOf(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST(ResolveDataDirs, FollowsXdgVariablesWithHomeFallbacks) {
  test::TempDir tmp;
  const std::string home = (tmp / "home").string();
  const std::string xdgData = (tmp / "xdg-data").string();
  const std::string xdgConfig = (tmp / "xdg-config").string();
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    fs::path data, config;
  };
  const Case cases[] = {
      {"both set",
       {{"HOME", home}, {"XDG_DATA_HOME", xdgData}, {"XDG_CONFIG_HOME", xdgConfig}},
       fs::path(xdgData) / "ovenrush",
       fs::path(xdgConfig) / "ovenrush"},
      {"unset", {{"HOME", home}}, fs::path(home) / ".local/share/ovenrush", fs::path(home) / ".config/ovenrush"},
      {"empty or relative",
       {{"HOME", home}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", "rel/cfg"}},
       fs::path(home) / ".local/share/ovenrush",
       fs::path(home) / ".config/ovenrush"},
  };
  // With no mask, the 0700 seen below must come from the code that makes the folders, not from the
  // process's settings. The mask is process-wide, so it is put back after the loop; the checks
  // inside don't return early and skip that.
  const mode_t old = ::umask(0);
  // The cases share one home, so the last one finds its folders already there and must still
  // report success.
  for (const auto& c : cases) {
    const DataDirs dirs = ResolveDataDirs(std::nullopt, FakeEnv(c.env));
    EXPECT_EQ(dirs.data, c.data) << c.name;
    EXPECT_EQ(dirs.config, c.config) << c.name;
    EXPECT_TRUE(dirs.made) << c.name << ": " << dirs.made.reason();
    EXPECT_EQ(ModeOf(dirs.data), 0700u) << c.name;
    EXPECT_EQ(ModeOf(dirs.config), 0700u) << c.name;
  }
  ::umask(old);
  // Parent folders made along the way must be private too, not just the last one.
  EXPECT_EQ(ModeOf(fs::path(home) / ".local"), 0700u);
  EXPECT_EQ(StoreFilePath(ResolveDataDirs(std::nullopt, FakeEnv({{"HOME", home}}))).parent_path(),
            fs::path(home) / ".local/share/ovenrush");
}

TEST(ResolveDataDirs, OverridePutsBothInOneFolder) {
  test::TempDir tmp;
  const fs::path dir = tmp / "custom";
  // The variable points at another place and HOME is absent, so the override has to win without
  // needing either.
  const DataDirs dirs = ResolveDataDirs(dir, FakeEnv({{"XDG_DATA_HOME", "/nonexistent-should-not-be-used"}}));
  EXPECT_EQ(dirs.data, dir);
  EXPECT_EQ(dirs.config, dir);
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_EQ(ModeOf(dir), 0700u);
}

TEST(ResolveCacheDir, XdgCacheHomeOrHomeFallbackAndInsideAnOverride) {
  struct Case {
    const char* name;
    std::optional<fs::path> override;
    std::map<std::string, std::string> env;
    fs::path want;
  };
  const Case cases[] = {
      {"set", std::nullopt, {{"HOME", "/h"}, {"XDG_CACHE_HOME", "/xdg-cache"}}, "/xdg-cache/ovenrush"},
      {"unset", std::nullopt, {{"HOME", "/h"}}, "/h/.cache/ovenrush"},
      {"relative", std::nullopt, {{"HOME", "/h"}, {"XDG_CACHE_HOME", "rel"}}, "/h/.cache/ovenrush"},
      // Tests and benchmarks pass --data-dir: the user's cache is never touched.
      {"--data-dir", fs::path("/tmp/run"), {{"HOME", "/h"}, {"XDG_CACHE_HOME", "/xdg-cache"}}, "/tmp/run/cache"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveCacheDir(c.override, FakeEnv(c.env)), c.want) << c.name;
  EXPECT_FALSE(fs::exists("/xdg-cache"));  // resolving creates nothing
}

TEST(ResolveDataDirs, ReportsAFolderThatCannotBeMade) {
  test::TempDir tmp;
  test::WriteFile(tmp / "file", "x");
  // A regular file stands where a parent folder is needed, so creation must fail. The chosen path
  // is still filled in, which lets a caller name it in a message.
  const DataDirs dirs = ResolveDataDirs(tmp / "file" / "sub", FakeEnv({}));
  EXPECT_EQ(dirs.data, tmp / "file" / "sub");
  EXPECT_FALSE(dirs.made);
}

TEST(CheckDataDir, RefusesWhatCannotHoldTheStoreAndMakesWhatIsMissing) {
  test::TempDir tmp;
  test::WriteFile(tmp / "file", "x");
  // Grows by 101 characters a round to at least 600, past the limit of 512 passed below, while
  // each folder name stays at 100. The total length is what gets refused, not a single name.
  std::string deep = tmp.path().string();
  while (deep.size() < 600) deep += "/" + std::string(100, 'd');
  struct Case {
    const char* name;
    fs::path dir;
    std::string error;  // the start of the message; empty: usable
  };
  const Case cases[] = {
      {"a file", tmp / "file", "it is not a folder"},
      {"below a file", tmp / "file" / "sub", "cannot create"},
      {"too long for the store's files", deep, "the path is too long"},
      {"missing", tmp / "new" / "folder", ""},
      {"existing", tmp.path(), ""},
  };
  for (const auto& c : cases) {
    const Outcome usable = CheckDataDir(c.dir, 512);
    const std::string& error = usable.reason();
    // Compares just the start of the message. For a usable folder the expected text is empty and
    // this comparison passes whatever the message is, so the next check decides.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.name << ": " << error;
    EXPECT_EQ(usable.ok(), c.error.empty()) << c.name << ": " << error;
  }
  // The missing folder counted as usable because both of its levels were created.
  EXPECT_TRUE(fs::is_directory(tmp / "new" / "folder"));
  EXPECT_FALSE(fs::exists(fs::path(deep).parent_path())) << "nothing is made for a path that is refused";
}

}  // namespace
}  // namespace ovr
