/*
 * Plays the configured clip on the dustbin whenever the watched animator rebinds; without an
 * Animation, nothing happens.
 */
#include "level/dustbin_reaction.h"

#include "platform/weak_call.h"

namespace ovr {

void DustbinReaction::Watch(Animator& animator) { animator.OnRebind(WeakCall(this, &DustbinReaction::Play)); }

void DustbinReaction::Play() {
  if (auto* animation = element().GetComponent<Animation>()) animation->Play(clip);
}

}  // namespace ovr
