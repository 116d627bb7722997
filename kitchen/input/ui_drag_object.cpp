/*
 * Moves an element to the pointer in world space on each drag event, then limits its local
 * position in Update, so a drag past a limit is pulled back by the next Update.
 */
#include "kitchen/input/ui_drag_object.h"

#include <algorithm>

#include "platform/collider.h"
#include "platform/world.h"

namespace ovr {

void UIDragObject::OnDrag(Vec2 point) {
  auto* collider = element().GetComponent<Collider2D>();
  if (!collider || !collider->enabled()) return;
  const Vec2 w = world().input().camera().ScreenToWorld(point);
  Vec3 p{w.x, w.y, element().worldPosition().z};
  if (UseOffset) {
    p.x += offset.x;
    p.y += offset.y;
  }
  element().setWorldPosition(p);
}

void UIDragObject::Update() {
  if (!isClamped) return;
  Vec3 p = element().localPosition();
  switch (clampType) {
    case ClampType::X:
      // std::clamp needs an upper limit that is not below the lower one, and the max keeps that
      // so: limits 10 and 5 hold x at 10.
      p.x = std::clamp(p.x, Min_X, std::max(Min_X, Max_X));
      break;
    case ClampType::Y:
      p.y = std::clamp(p.y, Min_Y, std::max(Min_Y, Max_Y));
      break;
    case ClampType::XY:
      p.x = std::clamp(p.x, Min_X, std::max(Min_X, Max_X));
      p.y = std::clamp(p.y, Min_Y, std::max(Min_Y, Max_Y));
      break;
    default:
      return;  // an unknown clamp type changes nothing
  }
  p.z = 0;
  element().setLocalPosition(p);
}

}  // namespace ovr
