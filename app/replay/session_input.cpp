#include "app/replay/session_input.h"

#include "platform/input.h"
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
