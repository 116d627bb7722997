#pragma once
// The player's settings: "settings.ini" in the config folder, one
// "key = value" a line, '#' starts a comment line. Every key, its default
// and the values it accepts are listed once, in kSettingKeys
// (platform/setting_keys.cpp): add a row there and the key is read, checked,
// set by the driver's `setting` and listed by its `settings`.
//
// A missing file means the defaults. A line that can't be used (no '=', an
// unknown key, a value out of range) gets one warning naming the file, the
// line and the reason, and that key keeps its default; nothing else changes.
//
// The settings screen saves each change at once (Save): the key's line of
// the file is replaced and the rest kept (platform/settings_file.h). The
// driver's `setting` changes a value for the run only (Set).
//
// Besides the table, "key.<station>" names the physical key of a station of
// the kitchen (a key name of platform/keys.h); unset ones read as empty.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/outcome.h"

namespace ovr {

class Log;

enum class SettingKind { Choice, Number, WebAddress, KeyName, WindowPlace };

struct SettingSpec {
  std::string_view key;
  std::string_view defaultValue;
  SettingKind kind;
  std::string_view help;
  std::string_view choices = {};  // Choice: the accepted values, '|'-separated
  double min = 0;                 // Number: the accepted range
  double max = 0;
};

// The table of every setting.
std::span<const SettingSpec> SettingKeys();
const SettingSpec* FindSetting(std::string_view key);

inline constexpr std::string_view kSettingsFileName = "settings.ini";
inline constexpr std::string_view kKeyBindingPrefix = "key.";

class Settings {
 public:
  // Every key at its default.
  Settings();

  // Reads the file over the defaults (see the header comment). Returns false
  // when it exists but can't be read; the warnings are in the log.
  bool LoadFile(const std::filesystem::path& file, Log& log);
  // Parses a document's text; `source` names it in the warnings.
  void LoadText(std::string_view text, std::string_view source, Log& log);

  // Checks and sets one value for this run (the file is not written). A bad
  // key or value fails with the reason.
  Outcome Set(std::string_view key, std::string_view value);

  // The file Save writes; none (the default) keeps every change in memory.
  void SetFile(std::filesystem::path file) { file_ = std::move(file); }
  const std::optional<std::filesystem::path>& file() const { return file_; }
  // Set, then the key's line of the file replaced. A value that can't be set
  // fails with the reason; a file that can't be written keeps the value for
  // the run and says so in the log.
  Outcome Save(std::string_view key, std::string_view value, Log& log);

  // Checks the value and writes it to the file only: this run keeps the
  // value it started with (for a setting read once, at launch).
  Outcome SaveForNextLaunch(std::string_view key, std::string_view value, Log& log);
  // The value the next launch starts with, as far as this run changed it.
  const std::string& NextLaunchValue(std::string_view key) const;

  // Counts the changes, so a reader can tell cheaply when to look again.
  uint64_t version() const { return version_; }

  // The value of a key of the table (its default when never set); an unknown
  // key reads as empty.
  const std::string& Get(std::string_view key) const;
  double GetNumber(std::string_view key) const;
  const std::map<std::string, std::string, std::less<>>& All() const { return values_; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
  std::map<std::string, std::string, std::less<>> nextLaunch_;
  std::optional<std::filesystem::path> file_;
  uint64_t version_ = 0;
};

// A window's size and place on the desktop, written "WxH+X+Y" (X and Y may
// be negative: "1280x720+-40+10"); an empty text means none saved.
struct WindowPlace {
  int width = 0, height = 0, x = 0, y = 0;
};
std::optional<WindowPlace> ParseWindowPlace(std::string_view text);
std::string WindowPlaceText(const WindowPlace& place);

// Checks a value against its key's spec; a bad one fails with the reason.
Outcome CheckSettingValue(const SettingSpec& spec, std::string_view value);

}  // namespace ovr
