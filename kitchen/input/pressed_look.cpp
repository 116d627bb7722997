#include "kitchen/input/pressed_look.h"

#include "platform/ui.h"

namespace ovr {

void PressedLook::Update() {
  // The flag is looked up again only when the animator's flags moved.
  const bool known = animator_.get() != nullptr;
  auto* anim = CachedSibling(animator_);
  if (known && anim->flagChanges() == seenChanges_) return;
  if (anim) seenChanges_ = anim->flagChanges();
  const bool pressed = anim && anim->GetBool(kFlag);
  if (pressed == shown_) return;
  shown_ = pressed;
  const float f = pressed ? kPressedScale : 1.0f / kPressedScale;
  const Vec3 s = element().localScale();
  element().setLocalScale({s.x * f, s.y * f, s.z});
}

}  // namespace ovr
