#include "level/dustbin_reaction.h"

#include "platform/object.h"

namespace ovr {

void DustbinReaction::Watch(Animator& animator) {
  Handle<DustbinReaction> self(this);
  animator.OnRebind([self] {
    if (self) self->Play();
  });
}

void DustbinReaction::Play() {
  if (auto* animation = element().GetComponent<Animation>()) animation->Play(clip);
}

}  // namespace ovr
