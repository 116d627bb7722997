/*
 * Holds one compile-time table pairing key codes with US names and answers lookups in both
 * directions by scanning it from the front. The reserved-key test stands apart and works on codes
 * alone. Nothing here changes at run time, so the calls need no order.
 */
#include "platform/keys.h"

#include <array>
#include <cctype>

namespace ovr {
namespace {

// The array size must equal the letters, digits and kOthers entries together: one entry too many
// fails the build, one too few leaves a trailing entry with code 0 and no name.
constexpr std::array<KeyNameEntry, 26 + 10 + 22> MakeTable() {
  std::array<KeyNameEntry, 26 + 10 + 22> t{};
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  constexpr std::string_view kDigits = "1234567890";
  std::size_t n = 0;
  for (std::size_t i = 0; i < kLetters.size(); ++i) t[n++] = {key::kA + static_cast<int>(i), kLetters.substr(i, 1)};
  // Zero sits after nine on the keyboard, so it comes last: index 9 gives 30 + 9 = 39, which is
  // k0.
  for (std::size_t i = 0; i < kDigits.size(); ++i) t[n++] = {key::k1 + static_cast<int>(i), kDigits.substr(i, 1)};
  constexpr KeyNameEntry kOthers[] = {
      {key::kReturn, "Return"},
      {key::kEscape, "Escape"},
      {42, "Backspace"},
      {key::kTab, "Tab"},
      {key::kSpace, "Space"},
      {45, "-"},
      {46, "="},
      {47, "["},
      {48, "]"},
      {49, "\\"},
      {51, ";"},
      {52, "'"},
      {53, "`"},
      {54, ","},
      {55, "."},
      {56, "/"},
      {key::kF11, "F11"},
      {key::kRight, "Right"},
      {key::kLeft, "Left"},
      {key::kDown, "Down"},
      {key::kUp, "Up"},
      {key::kKeypadEnter, "Keypad Enter"},
  };
  for (const KeyNameEntry& e : kOthers) t[n++] = e;
  return t;
}

constexpr auto kTable = MakeTable();

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because tolower is undefined for negative values other than EOF.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::span<const KeyNameEntry> KeyNames() { return kTable; }

std::optional<KeyCode> KeyByName(std::string_view name) {
  for (const KeyNameEntry& e : kTable)
    if (SameIgnoringCase(e.name, name)) return e.code;
  // An alias outside the table: "Enter" gives code 40, whose name reads back as "Return".
  if (SameIgnoringCase(name, "Enter")) return key::kReturn;
  return std::nullopt;
}

std::string_view NameOfKey(KeyCode code) {
  for (const KeyNameEntry& e : kTable)
    if (e.code == code) return e.name;
  return {};
}

bool IsReservedKey(KeyCode code) {
  switch (code) {
    case key::kM:
    case key::kF11:
    case key::kEscape:
    case key::kTab:
    case key::kReturn:
    case key::kKeypadEnter:
    case key::kSpace:
    case key::kLeft:
    case key::kRight:
    case key::kUp:
    case key::kDown:
      return true;
    default:
      return false;
  }
}

}  // namespace ovr
