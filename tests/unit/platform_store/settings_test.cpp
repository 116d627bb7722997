// The settings file: defaults, good and bad lines, missing and unreadable files.
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "platform/setting_keys.h"
#include "unit/support/temp_dir.h"

namespace ovr {
namespace {

// Taking the recent lines also empties them, so each call counts only the warnings since the
// previous one.
int Warnings(Log& log) {
  int n = 0;
  for (const auto& l : log.TakeRecent()) n += l.rfind("[warning]", 0) == 0;
  return n;
}

TEST(Settings, GoodLinesSetTheirKeysAndBadOnesKeepTheDefaultWithAWarningEach) {
  Log log;
  log.SetEcho(false);
  Settings s;
  s.LoadText(
      "# comment\n"
      "ads = off\n"
      "  ad_fill=0.25  \r\n"
      "\n"
      "ad_load_delay = soon\n"   // not a number
      "ad_card_seconds = 100\n"  // out of range
      "rate_us_url = file:///etc/passwd\n"
      "privacy_url = https://example.org/privacy\n"
      "colour = blue\n"  // unknown key
      "just words\n",    // no '='
      "settings.ini", log);
  EXPECT_EQ(s.Get(setting::kAds), "off");
  // The spaces around the line and the carriage return before its newline must not become part of
  // the value. 0.25 is exact in binary, so comparing for equality is sound.
  EXPECT_EQ(s.GetNumber(setting::kAdFill), 0.25);
  EXPECT_EQ(s.Get(setting::kAdLoadDelay), "0.5");
  EXPECT_EQ(s.Get(setting::kAdCardSeconds), "5");
  EXPECT_EQ(s.Get(setting::kRateUsUrl), "https://ovenrush.example/rate");
  EXPECT_EQ(s.Get(setting::kPrivacyUrl), "https://example.org/privacy");
  auto lines = log.TakeRecent();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[0].find("settings.ini line 5"), std::string::npos) << lines[0];
}

TEST(Settings, SetChecksTheKeyAndTheValue) {
  Settings s;
  std::string error;
  EXPECT_FALSE(s.Set("ads", "sometimes", error));
  EXPECT_NE(error.find("simulated|off"), std::string::npos);
  EXPECT_FALSE(s.Set("nope", "1", error));
  // Every ordering comparison with NaN is false, so a check that only rejects values below or
  // above the limits would let it through.
  EXPECT_FALSE(s.Set(setting::kAdFill, "nan", error));
  EXPECT_TRUE(s.Set(setting::kAdFill, "0", error));
  EXPECT_EQ(s.GetNumber(setting::kAdFill), 0);
}

TEST(Settings, MissingFileMeansDefaultsAndAnUnreadableOneSaysSo) {
  test::TempDir dir;
  Log log;
  log.SetEcho(false);
  Settings s;
  EXPECT_TRUE(s.LoadFile(dir.path() / "settings.ini", log));
  EXPECT_EQ(Warnings(log), 0);
  // A folder at the file's path exists but can't be read as a file, whatever the user's rights
  // are. That separates an unreadable file from a missing one.
  std::filesystem::create_directory(dir.path() / "settings.ini");
  EXPECT_FALSE(s.LoadFile(dir.path() / "settings.ini", log));
  EXPECT_EQ(Warnings(log), 1);
  EXPECT_EQ(s.Get(setting::kAds), "simulated");
}

TEST(Settings, EveryDefaultPassesItsOwnCheck) {
  // Walks the key table itself, so a newly added key with an invalid default fails here without a
  // new test.
  for (const SettingSpec& spec : SettingKeys()) {
    std::string why;
    EXPECT_TRUE(CheckSettingValue(spec, spec.defaultValue, why)) << spec.key << ": " << why;
  }
}

}  // namespace
}  // namespace ovr
