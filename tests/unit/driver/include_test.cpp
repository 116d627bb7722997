// `include FILE`: another script's lines run in place, found next to the
// script that includes it; its failures keep their own line and file.
#include <fstream>

#include "driver_fixture.h"
#include "unit/support/temp_dir.h"

namespace ovr::driver::testing {
namespace {

// Runs scripts that include other scripts from a temporary folder and checks the order of the
// answers and the place each failure names. Write puts the included files on disk; RunIn feeds the
// outer script as a stream and tells the driver which folder its include names start from. Every
// RunIn builds a new Driver, but the world belongs to the fixture and keeps its state between runs
// of one test.
class IncludeTest : public DriverTest {
 protected:
  test::TempDir dir;

  void Write(const std::string& name, const std::string& text) {
    // Names such as "common/tap.ovs" need their folder first, as opening a stream does not create
    // it.
    std::filesystem::create_directories((dir / name).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // driver reads it.
    std::ofstream(dir / name) << text;
  }
  RunResult RunIn(const std::filesystem::path& scriptDir, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    Driver driver(*world_, in, out);
    driver.SetScriptDir(scriptDir);
    RunResult r;
    r.status = driver.Run();
    std::istringstream lines(out.str());
    for (std::string l; std::getline(lines, l);) r.answers.push_back(nlohmann::ordered_json::parse(l));
    return r;
  }
};

TEST_F(IncludeTest, LinesRunInPlaceAndNestedFilesAreFoundBesideTheirIncluder) {
  Write("common/open.ovs", "# two taps\ninclude tap.ovs\n\ntap Root/Panel/Play\n");
  Write("common/tap.ovs", "tap Root/Panel/Play\n");
  RunResult r = RunIn(dir.path(), "include common/open.ovs\nexpect Root/Panel/Label text 2\n");
  EXPECT_EQ(r.status, kExitOk);
  ASSERT_EQ(r.answers.size(), 5u);  // tap, the inner include, tap, the outer include, expect
  EXPECT_EQ(r.answers[1]["included"], "tap.ovs");
  EXPECT_EQ(r.answers[3]["included"], "common/open.ovs");
  // All four lines count, the comment and the blank one too, though these two give no answer.
  EXPECT_EQ(r.answers[3]["lines"], 4);
  EXPECT_EQ(r.answers[4]["ok"], true);
}

TEST_F(IncludeTest, FailuresStopTheRunWithTheirStatusFileAndLine) {
  Write("fails.ovs", "get Root\nexpect Root/Panel/Label text 9\nget Root\n");
  Write("malformed.ovs", "jump 3\n");
  Write("self.ovs", "include self.ovs\n");
  struct Case {
    const char* script;
    int status;
    const char* innerFile;  // the file named by the first failing answer ("" for the script)
    int innerLine;
  };
  // An error belongs to the line that caused it: fails.ovs breaks at its second line, while a file
  // that can't be found is blamed on the include line that asked for it.
  const Case cases[] = {
      {"include fails.ovs\nget Root\n", kExitFailed, "fails.ovs", 2},
      {"include malformed.ovs\n", kExitMalformed, "malformed.ovs", 1},
      {"get Root\ninclude missing.ovs\n", kExitMalformed, "", 2},
      {"include self.ovs\n", kExitMalformed, "self.ovs", 1},
      {"include\n", kExitMalformed, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    RunResult r = RunIn(dir.path(), c.script);
    EXPECT_EQ(r.status, c.status);
    // The innermost failure answers first and the includes around it follow, so the first failing
    // answer holds the real place.
    auto failed = std::find_if(r.answers.begin(), r.answers.end(), [](const auto& a) { return a["ok"] == false; });
    ASSERT_NE(failed, r.answers.end());
    EXPECT_EQ((*failed)["line"], c.innerLine);
    if (*c.innerFile)
      EXPECT_EQ((*failed)["file"], (dir / c.innerFile).string());
    else
      EXPECT_FALSE(failed->contains("file"));
    EXPECT_EQ(r.last()["ok"], false);
    EXPECT_FALSE(r.last().contains("file")) << "the script's own include line answers last";
  }
}

}  // namespace
}  // namespace ovr::driver::testing
