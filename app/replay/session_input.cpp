/*
 * Turns one InputEvent into calls on the pointer, the world or a hook and then settles the world,
 * except that a Size event, or a Focus event repeating the current state, returns before Settle.
 */
#include "app/replay/session_input.h"

#include <optional>
#include <string_view>

#include "platform/input.h"
#include "platform/keys.h"
#include "platform/world.h"

namespace ovr::replay {

void SessionInput::Apply(const InputEvent& e) {
  const Vec2 p{e.x, e.y};
  switch (e.kind) {
    case InputKind::Press:
      pointer_.Press(p);
      break;
    case InputKind::Move:
      pointer_.Move(p);
      break;
    case InputKind::Release:
      pointer_.Release(p);
      break;
    case InputKind::Cancel:
      pointer_.Cancel();
      break;
    case InputKind::Key:
      if (e.key == kBackKey) {
        world_.input().PressBack();
      } else if (e.key == kMuteKey) {
        if (hooks_.onToggleMute) hooks_.onToggleMute();
      } else {
        std::string_view name = e.key;
        // Back and mute were compared with the whole name, so "Shift+M" is not mute: it arrives
        // here and becomes M with shift down.
        const bool shift = name.starts_with(kShiftPrefix);
        if (shift) name.remove_prefix(std::string_view(kShiftPrefix).size());
        // The prefix is already gone, so "Shift+F11" is held back just like "F11".
        if (const std::optional<KeyCode> code = KeyByName(name); code && *code != key::kF11)
          world_.input().PressKey(*code, shift ? KeyShift::Down : KeyShift::Up);
      }
      break;
    case InputKind::Focus:
      if (e.focused == focused_) return;
      focused_ = e.focused;
      if (!e.focused) pointer_.Cancel();
      world_.SetApplicationFocus(e.focused);
      if (hooks_.onFocusChanged) hooks_.onFocusChanged(e.focused);
      break;
    case InputKind::Size:
      return;
  }
  world_.Settle();
}

}  // namespace ovr::replay
