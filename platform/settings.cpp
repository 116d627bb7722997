/*
 * Checks, stores and saves the player's settings as text. A change goes through FindSetting and
 * CheckSettingValue before it reaches values_ or nextLaunch_, whether it comes from a file line, a
 * run-only Set or a saved change. The constructor fills in the defaults, LoadFile lays the file's
 * lines over them, and SetFile has to be called before Save or SaveForNextLaunch can write to
 * disk. Numbers stay text and are parsed on each GetNumber.
 */
#include "platform/settings.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/keys.h"
#include "platform/log.h"
#include "platform/settings_file.h"
#include "platform/url_opener.h"

namespace ovr {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;  // a settings file is a few lines

std::string_view Trim(std::string_view s) {
  // Carriage returns count as blank so that files with Windows line ends read the same.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool ParseNumber(std::string_view text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // The whole text has to be used up, so "5x" fails; from_chars accepts "inf" and "nan", which
  // isfinite turns away.
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

bool IsChoice(std::string_view choices, std::string_view value) {
  while (!choices.empty()) {
    const std::size_t bar = choices.find('|');
    // For "off|on" this compares "off", then "on"; without a bar left, substr takes the rest.
    // Matching is exact, so "Off" is refused.
    if (choices.substr(0, bar) == value) return true;
    if (bar == std::string_view::npos) break;
    choices.remove_prefix(bar + 1);
  }
  return false;
}

// A known key with a value its spec takes.
Outcome CheckKeyAndValue(std::string_view key, std::string_view value) {
  const SettingSpec* spec = FindSetting(key);
  if (!spec) return Failure("unknown setting '" + std::string(key) + "'");
  if (const Outcome checked = CheckSettingValue(*spec, value); !checked) {
    return Failure("bad value '" + std::string(value) + "' for " + std::string(key) + ": " + checked.reason());
  }
  return {};
}

// Lets Get return a reference for a key without a value; a local string would be gone by then.
const std::string& Empty() {
  static const std::string empty;
  return empty;
}

}  // namespace

const SettingSpec* FindSetting(std::string_view key) {
  for (const SettingSpec& spec : SettingKeys())
    if (spec.key == key) return &spec;
  static constexpr SettingSpec kKeyBinding{"key.<station>", "", SettingKind::KeyName, "the key of a kitchen station"};
  // "key." alone is unknown. The station's name isn't checked here, so "key.x" passes with
  // whatever follows the dot.
  if (key.size() > kKeyBindingPrefix.size() && key.starts_with(kKeyBindingPrefix)) return &kKeyBinding;
  return nullptr;
}

Outcome CheckSettingValue(const SettingSpec& spec, std::string_view value) {
  switch (spec.kind) {
    case SettingKind::Choice:
      if (IsChoice(spec.choices, value)) return {};
      return Failure("expected one of " + std::string(spec.choices));
    case SettingKind::Number: {
      double v = 0;
      if (ParseNumber(value, v) && v >= spec.min && v <= spec.max) return {};
      char range[64];
      std::snprintf(range, sizeof range, "%g to %g", spec.min, spec.max);
      return Failure(std::string("expected a number from ") + range);
    }
    case SettingKind::WebAddress:
      if (IsSafeWebUrl(value)) return {};
      return Failure("expected an http:// or https:// address");
    case SettingKind::WindowPlace:
      if (value.empty() || ParseWindowPlace(value)) return {};
      return Failure("expected WIDTHxHEIGHT+X+Y, such as 1280x720+100+50");
    case SettingKind::KeyName: {
      const std::optional<KeyCode> code = KeyByName(value);
      if (!code) return Failure("expected a key name such as Q, 1, ; or Space");
      if (IsReservedKey(*code)) return Failure("the key " + std::string(value) + " is kept for the game's own use");
      return {};
    }
  }
  return Failure("unknown kind of setting");
}

std::optional<WindowPlace> ParseWindowPlace(std::string_view text) {
  WindowPlace p;
  const std::string s(text);
  char tail = 0;
  // The fifth field catches trailing text: "1280x720+100+50" gives 4, the same with a "z" behind
  // it gives 5 and fails. A negative place keeps the plus sign, as in "+-40".
  if (std::sscanf(s.c_str(), "%dx%d+%d+%d%c", &p.width, &p.height, &p.x, &p.y, &tail) != 4) return std::nullopt;
  constexpr int kMax = 32768;  // larger than any desktop
  if (p.width < 1 || p.height < 1 || p.width > kMax || p.height > kMax) return std::nullopt;
  if (p.x < -kMax || p.x > kMax || p.y < -kMax || p.y > kMax) return std::nullopt;
  return p;
}

std::string WindowPlaceText(const WindowPlace& place) {
  return std::to_string(place.width) + "x" + std::to_string(place.height) + "+" + std::to_string(place.x) + "+" +
         std::to_string(place.y);
}

Settings::Settings() {
  for (const SettingSpec& spec : SettingKeys()) values_.emplace(std::string(spec.key), std::string(spec.defaultValue));
}

Outcome Settings::Set(std::string_view key, std::string_view value) {
  if (Outcome checked = CheckKeyAndValue(key, value); !checked) return checked;
  auto it = values_.find(key);
  // Key bindings have no entry until first set, as the constructor adds the table's keys only.
  if (it == values_.end())
    values_.emplace(std::string(key), std::string(value));
  else
    it->second = std::string(value);
  // Rises even when the new value equals the old one.
  ++version_;
  return {};
}

Outcome Settings::Save(std::string_view key, std::string_view value, Log& log) {
  if (Outcome set = Set(key, value); !set) return set;
  if (!file_) return {};
  // A failed write is logged yet still returns success, because the value already holds for this
  // run.
  if (const Outcome written = WriteSettingLine(*file_, key, value); !written)
    log.Warning("settings: could not save " + std::string(key) + " (" + written.reason() +
                "); the change lasts for this run");
  return {};
}

Outcome Settings::SaveForNextLaunch(std::string_view key, std::string_view value, Log& log) {
  if (Outcome checked = CheckKeyAndValue(key, value); !checked) return checked;
  // values_ is left alone, so Get keeps this run's value while NextLaunchValue gives the new one;
  // version_ still rises for readers of the latter.
  nextLaunch_[std::string(key)] = std::string(value);
  ++version_;
  if (!file_) return {};
  if (const Outcome written = WriteSettingLine(*file_, key, value); !written)
    log.Warning("settings: could not save " + std::string(key) + " (" + written.reason() + ")");
  return {};
}

const std::string& Settings::NextLaunchValue(std::string_view key) const {
  auto it = nextLaunch_.find(key);
  return it == nextLaunch_.end() ? Get(key) : it->second;
}

const std::string& Settings::Get(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? Empty() : it->second;
}

double Settings::GetNumber(std::string_view key) const {
  double v = 0;
  // An empty or non-numeric value reads as 0, the same as a real zero.
  return ParseNumber(Get(key), v) ? v : 0;
}

void Settings::LoadText(std::string_view text, std::string_view source, Log& log) {
  int lineNo = 0;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = Trim(text.substr(0, nl));
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;
    const std::string where = std::string(source) + " line " + std::to_string(lineNo) + ": ";
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      log.Warning(where + "expected key = value; line ignored");
      continue;
    }
    const std::string_view key = Trim(line.substr(0, eq));
    const std::string_view value = Trim(line.substr(eq + 1));
    if (const Outcome set = Set(key, value); !set) log.Warning(where + set.reason() + "; the default is kept");
  }
}

bool Settings::LoadFile(const std::filesystem::path& file, Log& log) {
  std::error_code ec;
  // A missing file is a success that leaves the defaults; an error while looking for it is not.
  if (!std::filesystem::exists(file, ec)) return !ec;
  const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
  // The size is checked before reading, so an oversized file is never loaded into memory.
  if (ec || bytes > kMaxFileBytes) {
    log.Warning("settings " + file.string() + ": " + (ec ? "cannot be read (" + ec.message() + ")" : "too large") +
                "; using the defaults");
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that fails to open yields an empty text without setting bad(), so is_open() is asked as
  // well.
  if (!in.is_open() || in.bad()) {
    log.Warning("settings " + file.string() + ": cannot be read; using the defaults");
    return false;
  }
  LoadText(text, file.string(), log);
  return true;
}

}  // namespace ovr
