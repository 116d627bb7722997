#include "level/pop_reactions.h"

namespace ovr {

void CustomerReaction::Watch(TweenScale& pop) {
  pop_ = &pop;
  Handle<CustomerReaction> self(this);
  pop.OnComplete([self] {
    if (self) self->OnPopEnd();
  });
}

void CustomerReaction::OnPopEnd() {
  if (TweenScale* pop = pop_.get()) pop->PlayBackwards();
}

void Celebration::Watch(TweenScale& burst) {
  Handle<Celebration> self(this);
  burst.OnComplete([self] {
    if (self) self->OnBurstEnd();
  });
}

void Celebration::OnBurstEnd() { element().SetActive(false); }

}  // namespace ovr
