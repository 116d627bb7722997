/*
 * Each Watch hooks the tween's completion through a weak call; the customer's handler reverses the
 * tween through a handle, doing nothing if it is empty.
 */
#include "level/pop_reactions.h"

#include "platform/weak_call.h"

namespace ovr {

void CustomerReaction::Watch(TweenScale& pop) {
  pop_ = &pop;
  pop.OnComplete(WeakCall(this, &CustomerReaction::OnPopEnd));
}

void CustomerReaction::OnPopEnd() {
  if (TweenScale* pop = pop_.get()) pop->PlayBackwards();
}

void Celebration::Watch(TweenScale& burst) { burst.OnComplete(WeakCall(this, &Celebration::OnBurstEnd)); }

void Celebration::OnBurstEnd() { element().SetActive(false); }

}  // namespace ovr
