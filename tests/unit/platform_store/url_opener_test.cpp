/*
 * Checks which web addresses may be handed to an opener and what becomes of the rest. A table pins
 * the filter itself; both openers are then given an address that fails it and must return false
 * and log one warning. The recording opener keeps what it accepts in a list, while the system
 * opener is run against a scripted xdg-open found through PATH. That test changes PATH for the
 * whole process, so it saves the value first and puts it back at the end.
 */
#include "platform/url_opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/log.h"
#include "unit/support/temp_dir.h"

namespace ovr {
namespace {

TEST(IsSafeWebUrl, AcceptsOnlyPlainWebAddresses) {
  struct Case {
    std::string url;
    bool safe;
  };
  // The row built with length 21 keeps the NUL that follows the 20 characters of the address; a
  // plain literal would stop before it and test another address. The port rows pin the range: 8443
  // passes, while 0, 65536 and a bare colon do not.
  const Case cases[] = {
      {"https://example.com", true},
      {"http://example.com/", true},
      {"HTTPS://Example.com/apps?id=ovenrush&x=%20#top", true},
      {"https://play.example.com:8443/store/apps/details?id=a.b", true},
      {"http://[2001:db8::1]:8080/x", true},
      {"http://localhost", true},
      {"", false},
      {"example.com", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https:///path", false},
      {"https://?q", false},
      {"https://exa mple.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
      {std::string("https://example.com/\0x", 21), false},
      {"https://example.com/\x7f", false},
      {"https://ex\xc3\xa4mple.com", false},
      {"https://example.com\\@evil.com", false},
      {"https://user@example.com", false},
      {"https://example.com:", false},
      {"https://example.com:0", false},
      {"https://example.com:65536", false},
      {"https://example.com:80a", false},
      {"https://-example.com", false},
      {"http://[::1", false},
      {"http://[zz]/", false},
      {"https://example.com;rm -rf ~", false},
      {"https://" + std::string(3000, 'a') + ".com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSafeWebUrl(c.url), c.safe) << c.url;
}

TEST(RecordingUrlOpener, RecordsSafeAddressesAndRefusesOthers) {
  Log log;
  log.SetEcho(false);
  RecordingUrlOpener opener(&log);
  EXPECT_TRUE(opener.Open("https://example.com/rate"));
  EXPECT_FALSE(opener.Open("https://example.com/$(reboot) x"));
  EXPECT_EQ(opener.opened, std::vector<std::string>{"https://example.com/rate"});
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(SystemUrlOpener, RefusesUnsafeAddressesWithoutStartingAnything) {
  Log log;
  log.SetEcho(false);
  SystemUrlOpener opener(log);
  EXPECT_FALSE(opener.Open("file:///etc/passwd"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_EQ(log.Count(LogLevel::Info), 0u);
}

// The system's opener, replaced on PATH by a script with a known exit: a
// start that fails or an opener that ends with an error is a failure, told
// once; a successful one is not.
TEST(SystemUrlOpener, CountsOpenersThatCouldNotStartOrEndedWithAnError) {
  struct Case {
    const char* what;
    const char* script;  // the fake xdg-open; nullptr: none on PATH
    bool started;
    int failures;
  };
  const Case cases[] = {
      {"opens", "#!/bin/sh\nexit 0\n", true, 0},
      {"ends with an error", "#!/bin/sh\nexit 3\n", true, 1},
      {"no opener", nullptr, false, 1},
  };
  const char* oldPath = std::getenv("PATH");
  // Copied, because the setenv calls below may invalidate the pointer getenv returned.
  const std::string savedPath = oldPath != nullptr ? oldPath : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh folder per case, so the case without an opener can't find the previous script.
    test::TempDir dir;
    if (c.script != nullptr) {
      test::WriteFile(dir / "xdg-open", c.script);
      std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    }
    ::setenv("PATH", dir.path().c_str(), 1);
    Log log;
    log.SetEcho(false);
    SystemUrlOpener opener(log);
    EXPECT_EQ(opener.Open("https://example.com/rate"), c.started);
    int failures = opener.TakeFailures();
    // An opener that started is reaped once it has ended.
    for (int i = 0; i < 200 && c.started && failures < c.failures; ++i) {
      // Waits at most 200 times 10 ms, about two seconds, and stops once the expected failure has
      // been told.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      failures += opener.TakeFailures();
    }
    // The loop above doesn't run when no failure is expected, so this pause gives an unexpected
    // one time to appear. It also catches a failure told twice, which would make the sum 2 instead
    // of 1.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    failures += opener.TakeFailures();
    EXPECT_EQ(failures, c.failures);
  }
  ::setenv("PATH", savedPath.c_str(), 1);
}

}  // namespace
}  // namespace ovr
