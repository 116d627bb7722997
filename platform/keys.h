#pragma once
// Physical keys, numbered by where they sit on the keyboard (the USB usage
// numbers, which the window's scancodes use too), so a binding keeps its
// place on QWERTY, QWERTZ and AZERTY keyboards alike. Names are the US
// layout's ("Q", "Return", "Left"); the window shows the player's own layout's
// name for a key where it can.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ovr {

using KeyCode = int;

namespace key {
inline constexpr KeyCode kA = 4;  // A..Z follow in order
inline constexpr KeyCode kZ = 29;
inline constexpr KeyCode k1 = 30;  // 1..9 follow in order, then 0
inline constexpr KeyCode k0 = 39;
inline constexpr KeyCode kReturn = 40;
inline constexpr KeyCode kEscape = 41;
inline constexpr KeyCode kTab = 43;
inline constexpr KeyCode kSpace = 44;
inline constexpr KeyCode kF11 = 68;
inline constexpr KeyCode kRight = 79;
inline constexpr KeyCode kLeft = 80;
inline constexpr KeyCode kDown = 81;
inline constexpr KeyCode kUp = 82;
inline constexpr KeyCode kKeypadEnter = 88;
inline constexpr KeyCode kM = kA + ('M' - 'A');
}  // namespace key

struct KeyNameEntry {
  KeyCode code;
  std::string_view name;
};

// Every key the game knows by name.
std::span<const KeyNameEntry> KeyNames();
// The key of a name, ignoring case ("q", "Q", "return"); none when unknown.
std::optional<KeyCode> KeyByName(std::string_view name);
// The US name of a key; empty when unknown.
std::string_view NameOfKey(KeyCode code);
// Keys the game keeps for itself: mute, full screen, back, moving the focus
// (Tab and the arrows) and pressing the focused button (Return, Space).
bool IsReservedKey(KeyCode code);

}  // namespace ovr
