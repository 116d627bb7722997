// Script-level behaviour: comments, line numbers, exit statuses, the store
// and the other service commands.
#include "driver_fixture.h"
#include "platform/random.h"

namespace ovr::driver::testing {
namespace {

// Runs whole scripts through Run and checks the status, the answers and what is left in the world
// and its store. A command that is understood but doesn't succeed gives kExitFailed; one that
// can't be read or names no element gives kExitMalformed, and either ends the script. Commands
// give one JSON answer each, while comments and blank lines give none. Each run has a new Driver
// but the same world, so store values and scene changes carry over between runs in a test.
TEST_F(DriverTest, StopsAtTheFirstFailureWithItsLineNumber) {
  struct Case {
    const char* script;
    int status;
    int line;
  };
  const Case cases[] = {
      {"# comment\n\n   \n  # indented comment\r\nget Root\nexpect Root active false\nget Root\n", kExitFailed, 6},
      {"get Root\r\njump 3\nget Root\n", kExitMalformed, 2},
      {"get Root\nget\n", kExitMalformed, 2},
      {"get Root extra\n", kExitMalformed, 1},
      {"tap Root/Nope\n", kExitMalformed, 1},
      {"tap Root/Locked\nget Root\n", kExitFailed, 1},
  };
  for (const auto& c : cases) {
    RunResult r = Run(c.script);
    EXPECT_EQ(r.status, c.status) << c.script;
    ASSERT_FALSE(r.answers.empty());
    EXPECT_EQ(r.last()["ok"], false);
    EXPECT_EQ(r.last()["line"], c.line) << c.script;
    EXPECT_TRUE(r.last()["error"].is_string());
    // Only the last answer may be a failure. Writing i + 1 < size leaves it out without
    // subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < r.answers.size(); ++i) EXPECT_EQ(r.answers[i]["ok"], true);
  }
}

TEST_F(DriverTest, EndOfScriptAndQuitExitZero) {
  RunResult empty = Run("");
  EXPECT_EQ(empty.status, kExitOk);
  EXPECT_TRUE(empty.answers.empty());
  RunResult quit = Run("get Root\nquit\nexpect Root active false\n");
  EXPECT_EQ(quit.status, kExitOk);
  // Two answers, one from get and one from quit itself; the expect after it would have failed, so
  // it was not run.
  EXPECT_EQ(quit.answers.size(), 2u);
  EXPECT_EQ(quit.last(), nlohmann::json({{"ok", true}}));
}

TEST_F(DriverTest, StoreCommands) {
  auto r =
      Run("store has Coins\n"
          "store get Coins\n"
          "expect store Coins none\n"
          "store set Coins 42\n"
          "store get Coins\n"
          "expect store Coins 42\n"
          "store set Level -3\n"
          "store dump\n"
          "store flush\n");
  // The checks below pick answers by script line, counted from 0, so all nine commands must have
  // succeeded first.
  ASSERT_EQ(r.status, kExitOk) << r.last().dump();
  EXPECT_EQ(r.answers[0]["exists"], false);
  EXPECT_TRUE(r.answers[1]["value"].is_null());
  EXPECT_EQ(r.answers[4]["value"], 42);
  EXPECT_EQ(r.answers[7]["keys"], nlohmann::json({{"Coins", 42}, {"Level", -3}}));
  EXPECT_EQ(store_->FlushCount(), 1u);
  EXPECT_EQ(store_->Committed().size(), 2u);

  EXPECT_EQ(Answer("expect store Coins 41", kExitFailed)["actual"], 42);
  Answer("expect store Missing 0", kExitFailed);  // a missing key is none, not 0
  // 2147483648 is one more than a 32-bit int can hold; it is refused, not wrapped. The check after
  // the loop shows that no refused command changed the stored 42.
  for (const char* bad : {"store set Coins 2147483648", "store set Coins x", "store get", "store drop",
                          "expect store Coins", "expect store Coins 1.5"})
    Answer(bad, kExitMalformed);
  EXPECT_EQ(store_->GetInt("Coins"), 42);
}

// A flush that did not save is a failure with the reason, never an ok.
TEST_F(DriverTest, StoreFlushFailsWhenNothingWasSaved) {
  store_->SetInt("Coins", 3);
  store_->FailFlushes("the disk is full");
  auto failed = Answer("store flush", kExitFailed);
  EXPECT_EQ(failed["reason"], "the disk is full");
  EXPECT_NE(failed["error"].get<std::string>().find("the disk is full"), std::string::npos);
  EXPECT_TRUE(store_->Committed().empty());
  store_->FailFlushes("");
  // The value set before the failed flush is still pending, so this flush commits it without
  // another set.
  Answer("store flush");
  EXPECT_EQ(store_->Committed().size(), 1u);
}

TEST_F(DriverTest, LogAndSoundsDrainWhatHappenedSinceTheLastCall) {
  world().log().Warning("first");
  auto a = Answer("log");
  ASSERT_EQ(a["lines"].size(), 1u);
  EXPECT_NE(a["lines"][0].get<std::string>().find("first"), std::string::npos);
  EXPECT_TRUE(Answer("log")["lines"].empty());
}

TEST_F(DriverTest, SceneLoadsByIndex) {
  // The tap turns the label to "1", so reading "0" after the load proves that the scene was built
  // anew.
  Answer("tap Root/Panel/Play");
  EXPECT_EQ(Answer("scene 0")["name"], "Test");
  EXPECT_EQ(Answer("get Root/Panel/Label")["text"], "0");  // a fresh scene
  Answer("scene 9", kExitMalformed);
  Answer("scene -1", kExitMalformed);
  Answer("get Root");  // the loaded scene stays
}

TEST_F(DriverTest, SeedReseedsTheGameRandom) {
  Answer("seed 77");
  // A separate generator with the same seed must give the same first number, so the command has to
  // restart the sequence, not merely mix in the seed.
  Random expected(77);
  EXPECT_EQ(world().random().Next(), expected.Next());
  Answer("seed -1", kExitMalformed);
}

TEST_F(DriverTest, ScreenshotUsesTheCapture) {
  // Run sets no capture here, so the command fails even though its form is right.
  EXPECT_NE(Answer("screenshot shot.png", kExitFailed)["error"].get<std::string>().find("no frame capture"),
            std::string::npos);
  std::string written;
  // This capture only notes the path it is given and reports success, which shows that the path
  // arrives unchanged.
  auto ok = Run("screenshot /tmp/x/shot.png\n", [&](const std::filesystem::path& p) {
    written = p.string();
    return Outcome();
  });
  EXPECT_EQ(ok.status, kExitOk);
  EXPECT_EQ(written, "/tmp/x/shot.png");
  EXPECT_EQ(ok.last()["file"], "/tmp/x/shot.png");
  auto bad = Run("screenshot /nowhere/shot.png\n",
                 [](const std::filesystem::path&) -> Outcome { return Failure("cannot write"); });
  EXPECT_EQ(bad.status, kExitFailed);
  EXPECT_NE(bad.last()["error"].get<std::string>().find("cannot write"), std::string::npos);
}

TEST_F(DriverTest, StopCheckInterruptsALongWait) {
  std::istringstream in("wait 100\nget Root\n");
  std::ostringstream out;
  Driver driver(world(), in, out);
  // The check is asked during a command, not just between commands: the wait of 100 s ends after
  // exactly 1,000,000 microseconds of it.
  driver.SetStopCheck([this] { return world().clock().realMicros() >= 1'000'000; });
  EXPECT_EQ(driver.Run(), kExitFailed);
  EXPECT_TRUE(driver.interrupted());
  EXPECT_EQ(world().clock().realMicros(), 1'000'000);
  EXPECT_NE(out.str().find("\"error\":\"interrupted\""), std::string::npos) << out.str();
}

}  // namespace
}  // namespace ovr::driver::testing
