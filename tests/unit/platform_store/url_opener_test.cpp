/*
 * Checks which strings count as web addresses and how two openers treat the ones that don't. A
 * table drives IsSafeWebUrl directly, while the opener tests go through Open and judge it by its
 * return value and the log. In both openers a refusal returns false and leaves exactly one
 * warning.
 */
#include "platform/url_opener.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"

namespace ovr {
namespace {

TEST(IsSafeWebUrl, AcceptsOnlyPlainWebAddresses) {
  struct Case {
    std::string url;
    bool safe;
  };
  // The port rows mark the limits: 8443 passes, while 0, 65536 (one past the largest 16-bit port),
  // an empty port and "80a" do not.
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
  // Comparing the whole list also proves that the refused address was not recorded.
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

}  // namespace
}  // namespace ovr
