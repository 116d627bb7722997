/*
 * Mirrors a held button into an animator flag: pointer events and the two registered operations
 * both end in Set, which looks the animator up itself if the handle is empty.
 */
#include "kitchen/tutorial/candy_anim.h"

#include "platform/log_line.h"
#include "platform/world.h"

namespace ovr {

// Registration makes both actions reachable by name, besides the pointer handlers.
candyAnim::candyAnim() {
  RegisterOperation("press", [this] { press(); });
  RegisterOperation("unpress", [this] { unpress(); });
}

void candyAnim::Start() { _anim.reset(element().GetComponent<Animator>()); }

void candyAnim::press() { Set(true); }
void candyAnim::unpress() { Set(false); }

void candyAnim::Set(bool pressed) {
  // A press before the first frame still finds the animator.
  if (!_anim) _anim.reset(element().GetComponent<Animator>());
  Animator* anim = _anim.get();
  if (anim == nullptr) {
    LogWarning(world().log(), "CandyAnim", "No animator on '" + element().name() + "'");
    return;
  }
  anim->SetBool(kPressedFlag, pressed);
}

}  // namespace ovr
