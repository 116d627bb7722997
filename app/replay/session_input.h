#pragma once
// The player's input as the window hands it to the game, one InputEvent at
// a time. The window and playback both go through here, so a recorded event
// does in playback exactly what it did in the session:
// - Press, Move, Release, Cancel: the pointer (taps and drags, PointerInput);
// - Key "Escape": the device back key; "M": mute (the hook); "F11" is the
//   window's own (full screen); any other key name (platform/keys.h, with
//   "Shift+" when Shift was held) goes to the game's keyboard play;
// - Focus: a lost focus abandons the press, then the world hears the change;
// - Size: nothing in the game (the pointer arrives in design coordinates).
// Every event but Size is followed by the world's Settle.
#include <functional>

#include "app/pointer_input.h"
#include "app/replay/replay_format.h"

namespace ovr {
class World;
}

namespace ovr::replay {

struct InputHooks {
  std::function<void()> onToggleMute;
  std::function<void(bool focused)> onFocusChanged;
};

inline constexpr const char* kBackKey = "Escape";
inline constexpr const char* kMuteKey = "M";
inline constexpr const char* kShiftPrefix = "Shift+";

class SessionInput {
 public:
  SessionInput(World& world, InputHooks hooks) : world_(world), hooks_(std::move(hooks)), pointer_(world) {}
  void Apply(const InputEvent& e);
  bool focused() const { return focused_; }
  bool pressed() const { return pointer_.pressed(); }

 private:
  World& world_;
  InputHooks hooks_;
  PointerInput pointer_;
  bool focused_ = true;
};

}  // namespace ovr::replay
