// The settings file: defaults, good and bad lines, missing and unreadable files.
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "platform/setting_keys.h"
#include "platform/settings_file.h"
#include "unit/support/outcome_check.h"
#include "unit/support/temp_dir.h"

namespace ovr {
namespace {

// Checks how settings text turns into values, how bad input is refused, and how a single key is
// written back to a file. The loading tests give text or a path to a Settings object, then compare
// its values and the warnings left in the log. The file tests cover the text edit by itself
// through ReplaceSettingLine and then the whole round trip, where SetFile names the file, Save
// changes one key and a second Settings loads the result. Tests share no objects, so what one sets
// or logs can't reach another.
int Warnings(Log& log) {
  int n = 0;
  // A search from position 0 can match only at the start, so a line that mentions "[warning]"
  // further in doesn't count; the comparison adds 1 or 0.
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
  // The line had spaces around it and a carriage return at its end, so both must be trimmed before
  // the number is read. 0.25 is exact in binary, so plain equality holds.
  EXPECT_EQ(s.GetNumber(setting::kAdFill), 0.25);
  EXPECT_EQ(s.Get(setting::kAdLoadDelay), "0.5");
  EXPECT_EQ(s.Get(setting::kAdCardSeconds), "5");
  EXPECT_EQ(s.Get(setting::kRateUsUrl), "https://ovenrush.example/rate");
  EXPECT_EQ(s.Get(setting::kPrivacyUrl), "https://example.org/privacy");
  auto lines = log.TakeRecent();
  // A fatal check, because the next line reads lines[0].
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[0].find("settings.ini line 5"), std::string::npos) << lines[0];
}

TEST(Settings, SetChecksTheKeyAndTheValue) {
  Settings s;
  const Outcome refused = s.Set("ads", "sometimes");
  EXPECT_FALSE(refused.ok());
  // The refusal lists the accepted values, so the text shown to the user has to change along with
  // them.
  EXPECT_NE(refused.reason().find("simulated|off"), std::string::npos);
  EXPECT_FALSE(s.Set("nope", "1").ok());
  // NaN compares false with any bound, so a range check that only rejects "too small" or "too
  // large" would let it through.
  EXPECT_FALSE(s.Set(setting::kAdFill, "nan").ok());
  EXPECT_TRUE(test::Done(s.Set(setting::kAdFill, "0")));
  EXPECT_EQ(s.GetNumber(setting::kAdFill), 0);
}

TEST(Settings, MissingFileMeansDefaultsAndAnUnreadableOneSaysSo) {
  test::TempDir dir;
  Log log;
  log.SetEcho(false);
  Settings s;
  EXPECT_TRUE(s.LoadFile(dir.path() / "settings.ini", log));
  EXPECT_EQ(Warnings(log), 0);
  // A folder under the file's name exists but can't be read as a file. Unlike a permission change,
  // this works the same when the tests run as root.
  std::filesystem::create_directory(dir.path() / "settings.ini");
  EXPECT_FALSE(s.LoadFile(dir.path() / "settings.ini", log));
  EXPECT_EQ(Warnings(log), 1);
  EXPECT_EQ(s.Get(setting::kAds), "simulated");
}

TEST(Settings, EveryDefaultPassesItsOwnCheck) {
  // Walks the key table itself, so a key added later is covered without a change here.
  for (const SettingSpec& spec : SettingKeys()) {
    EXPECT_TRUE(test::Done(CheckSettingValue(spec, spec.defaultValue))) << spec.key;
  }
}

TEST(SettingsFile, ReplacingALineKeepsEverythingElse) {
  struct Case {
    const char* name;
    const char* before;
    const char* after;
  };
  // The key and value are the same throughout, music_volume and 55, and only the surrounding text
  // varies. In the duplicates case "music_volume=1" becomes "music_volume = 55" in first place and
  // the indented third line goes. A replaced line keeps its own ending, so "\r\n" stays "\r\n".
  const Case cases[] = {
      {"the key's line replaced where it stands", "# mine\nads = off\nmusic_volume = 20\nfuture_key = x\n",
       "# mine\nads = off\nmusic_volume = 55\nfuture_key = x\n"},
      {"appended when missing, after a last line without newline", "ads = off", "ads = off\nmusic_volume = 55\n"},
      {"an empty file", "", "music_volume = 55\n"},
      {"later duplicates dropped, the first keeps its place", "music_volume=1\nads = off\n  music_volume = 2\n",
       "music_volume = 55\nads = off\n"},
      {"a commented-out line and a broken line stay", "# music_volume = 3\nnonsense\r\nmusic_volume = 4\r\n",
       "# music_volume = 3\nnonsense\r\nmusic_volume = 55\r\n"},
      {"a key that only starts the same stays", "music_volume_old = 9\n", "music_volume_old = 9\nmusic_volume = 55\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReplaceSettingLine(c.before, "music_volume", "55"), c.after);
  }
}

TEST(SettingsFile, SaveWritesTheFileAndTheNextLoadReadsIt) {
  test::TempDir dir;
  Log log;
  log.SetEcho(false);
  const auto file = dir.path() / "settings.ini";
  {
    // The enclosing block closes the stream, which puts the text on disk before Save works on the
    // file.
    std::ofstream out(file);
    out << "# my settings\nads = off\nbogus line\n";
  }
  Settings s;
  s.SetFile(file);
  EXPECT_TRUE(test::Done(s.Save(setting::kSoundVolume, "40", log)));
  EXPECT_FALSE(s.Save(setting::kSoundVolume, "140", log).ok());  // refused: nothing written
  EXPECT_EQ(s.Get(setting::kSoundVolume), "40");
  // No settings.ini.new may stay beside the file, neither after the save that worked nor after the
  // refused one.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.ini.new"));

  Settings again;
  again.LoadFile(file, log);
  EXPECT_EQ(again.Get(setting::kSoundVolume), "40");
  EXPECT_EQ(again.Get(setting::kAds), "off");
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The key had no line, so it is appended. The comment and the broken line survive, which a file
  // rebuilt from parsed values could not manage.
  EXPECT_EQ(text, "# my settings\nads = off\nbogus line\nsound_volume = 40\n");
}

TEST(SettingsFile, AFileThatCannotBeWrittenKeepsTheValueForTheRunWithALogLine) {
  test::TempDir dir;
  Log log;
  log.SetEcho(false);
  std::filesystem::create_directory(dir.path() / "settings.ini");  // a folder where the file should be
  Settings s;
  s.SetFile(dir.path() / "settings.ini");
  // Save reports success although nothing reached the file: the value was accepted, and the failed
  // write shows only as the warning counted below.
  EXPECT_TRUE(test::Done(s.Save(setting::kTextSize, "large", log)));
  EXPECT_EQ(s.Get(setting::kTextSize), "large");
  EXPECT_EQ(Warnings(log), 1);
}

TEST(Settings, KeyBindingsTakeKnownUnreservedKeys) {
  Settings s;
  EXPECT_TRUE(test::Done(s.Set("key.oven1", "q")));
  EXPECT_EQ(s.Get("key.oven1"), "q");
  // A binding that was never set reads as empty text, and setting oven1 leaves oven2 alone.
  EXPECT_EQ(s.Get("key.oven2"), "");
  for (const char* bad : {"Tab", "m", "Space", "F11", "Escape", "Return", "Left", "Pause"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(s.Set("key.oven1", bad).ok());
  }
  // The "key." prefix with nothing after it is no key, even when the value is a good one.
  EXPECT_FALSE(s.Set("key.", "q").ok());
}

}  // namespace
}  // namespace ovr

namespace ovr {
namespace {

TEST(Settings, TheWindowPlaceReadsBackAsWrittenAndRefusesNonsense) {
  const WindowPlace place{1280, 720, -40, 10};
  // A plus sign stands before each offset and the number brings its own sign, so x = -40 gives
  // "+-40".
  EXPECT_EQ(WindowPlaceText(place), "1280x720+-40+10");
  const auto back = ParseWindowPlace("1280x720+-40+10");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, 1280);
  EXPECT_EQ(back->x, -40);
  // In order: no position, zero width, text after the last number, a width too large, and no
  // numbers at all.
  for (const char* bad : {"1280x720", "0x720+0+0", "1280x720+0+0junk", "99999x720+0+0", "wide"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseWindowPlace(bad).has_value());
  }
  Settings s;
  // Empty text is accepted although it names no place; other text has to parse.
  EXPECT_TRUE(test::Done(s.Set(setting::kWindow, "")));
  EXPECT_FALSE(s.Set(setting::kWindow, "big").ok());
}

}  // namespace
}  // namespace ovr
