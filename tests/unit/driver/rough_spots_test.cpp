// Script forms that used to misbehave: until's time limit after a quoted
// text, expecting that an element does not exist, screenshot targets that
// are not plain files, over-long lines and commands that would run for ages.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "driver_fixture.h"

namespace ovr::driver::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(DriverTest, UntilReadsItsLimitAfterAQuotedText) {
  // Timer rings at 1.5 s; its label then reads "rang".
  auto held = Answer("until Root/Timer text \"rang\" 2");
  EXPECT_GE(held["real"].get<double>(), 1.5);
  EXPECT_LT(held["real"].get<double>(), 1.5 + 1.0 / 60);

  const int64_t before = world().clock().realMicros();
  auto failed = Answer("until Root/Timer text \"never rings\" 0.5", kExitFailed);
  EXPECT_EQ(world().clock().realMicros() - before, 500'000) << "the limit, not the default 120 s";
  EXPECT_EQ(failed["actual"], "rang");

  // Unquoted, the text is the rest of the line, spaces and all.
  world().Find("Root/Panel/Label")->GetComponent<Text>()->setText("none 3");
  Answer("until Root/Panel/Label text none 3");
  Answer("expect Root/Panel/Label text \"none 3\"");
  // A quoted "none" is the text none, not a missing field.
  Answer("expect Root/Bar text \"none\"", kExitFailed);
  Answer("until Root/Timer text \"rang\" x", kExitMalformed);
}

TEST_F(DriverTest, ExpectExistsTellsAMissingElementFromAPresentOne) {
  struct Case {
    const char* line;
    int status;
  };
  const Case cases[] = {
      {"expect Root/Nothing exists false", kExitOk},
      {"expect Root/Nothing exists true", kExitFailed},
      {"expect Root/Panel/Play exists true", kExitOk},
      {"expect Root/Panel/Play exists false", kExitFailed},
      {"expect Root/Hidden/Inner exists true", kExitOk},        // hidden elements exist
      {"expect Root/Items/Item exists false", kExitMalformed},  // several: still an error
      {"expect Root/Nothing exists maybe", kExitMalformed},
      {"expect Root/Nothing active false", kExitMalformed},  // other fields need the element
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto a = Answer(c.line, c.status);
    if (c.status == kExitOk) {
      EXPECT_TRUE(a["actual"].is_boolean());
    }
  }
}

TEST_F(DriverTest, UntilWaitsForAnElementToGoAway) {
  Element* later = world().CreateElement("Later", world().Find("Root"));
  Answer("until Root/Later exists false 0.1", kExitFailed);
  world().Destroy(later);
  auto a = Answer("until Root/Later exists false 0.1");
  EXPECT_EQ(a["ok"], true);
}

class ScreenshotTargetTest : public DriverTest {
 protected:
  ScreenshotTargetTest() {
    dir_ = fs::temp_directory_path() / ("ovr_shot_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~ScreenshotTargetTest() override { fs::remove_all(dir_); }

  // Runs `screenshot FILE` with a capture that writes "png" to the file.
  RunResult Shoot(const fs::path& file) {
    return Run("screenshot \"" + file.string() + "\"\n", [](const fs::path& p) {
      std::ofstream(p) << "png";
      return Outcome();
    });
  }

  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
};

TEST_F(ScreenshotTargetTest, WritesNewAndRegularFilesOnly) {
  const fs::path victim = dir_ / "victim.txt";
  std::ofstream(victim) << "keep";
  fs::create_symlink(victim, dir_ / "link.png");
  ASSERT_EQ(::mkfifo((dir_ / "pipe.png").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder.png");

  struct Case {
    const char* name;
    int status;
    const char* reason;
  };
  const Case cases[] = {
      {"new.png", kExitOk, ""},
      {"link.png", kExitFailed, "symbolic link"},
      {"pipe.png", kExitFailed, "fifo"},
      {"folder.png", kExitFailed, "folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunResult r = Shoot(dir_ / c.name);
    EXPECT_EQ(r.status, c.status) << r.last().dump();
    if (c.status != kExitOk) {
      EXPECT_NE(r.last()["error"].get<std::string>().find(c.reason), std::string::npos) << r.last().dump();
    }
  }
  EXPECT_EQ(Read(victim), "keep") << "the link is not followed";
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.png"));
  EXPECT_TRUE(fs::is_fifo(dir_ / "pipe.png"));
  EXPECT_EQ(Read(dir_ / "new.png"), "png");
  EXPECT_EQ(Shoot(victim).status, kExitOk) << "an existing regular file is replaced";
  EXPECT_EQ(Read(victim), "png");
  RunResult dev = Shoot("/dev/null");
  EXPECT_EQ(dev.status, kExitFailed);
  EXPECT_NE(dev.last()["error"].get<std::string>().find("device"), std::string::npos);
}

TEST_F(DriverTest, OverlongLineIsMalformedWithoutReadingOn) {
  const std::string longLine = "get " + std::string(Driver::kMaxLineBytes, 'x') + "\nget Root\n";
  RunResult r = Run("get Root\n" + longLine);
  EXPECT_EQ(r.status, kExitMalformed);
  ASSERT_EQ(r.answers.size(), 2u);
  EXPECT_EQ(r.last()["line"], 2);
  EXPECT_NE(r.last()["error"].get<std::string>().find("longer than 65536 bytes"), std::string::npos);
  // A line of exactly the cap is read as usual (and is a bad path here).
  RunResult atCap = Run("get " + std::string(Driver::kMaxLineBytes - 4, 'x') + "\n");
  EXPECT_EQ(atCap.status, kExitMalformed);
  EXPECT_NE(atCap.last()["error"].get<std::string>().find("no element"), std::string::npos);

  // A newline-less endless stream stops at the cap.
  std::ifstream zeros("/dev/zero", std::ios::binary);
  std::ostringstream out;
  Driver driver(world(), zeros, out);
  EXPECT_EQ(driver.Run(), kExitMalformed);
  EXPECT_NE(out.str().find("longer than"), std::string::npos);
}

TEST_F(DriverTest, CommandsThatWouldRunTooManyFramesAreRefusedAtOnce) {
  for (const char* script : {"framerate 10000\nwait 86400\n", "framerate 10000\nuntil Root/Timer text \"x\" 86400\n"}) {
    SCOPED_TRACE(script);
    RunResult r = Run(script);
    EXPECT_EQ(r.status, kExitMalformed) << r.last().dump();
    EXPECT_EQ(world().clock().realMicros(), 0) << "no frame ran";
    EXPECT_NE(r.last()["error"].get<std::string>().find("one command runs at most 10000000"), std::string::npos)
        << r.last().dump();
  }
  RunResult slow = Run("framerate 0.01\nwait 86400\n");
  EXPECT_EQ(slow.status, kExitOk) << "864 long frames are fine";
  EXPECT_EQ(world().clock().frameCount(), 864);
}

}  // namespace
}  // namespace ovr::driver::testing
