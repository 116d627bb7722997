#pragma once
// Two small reactions that run on a scale tween's end: a customer's reaction
// pops up and then shrinks away; an unlock's celebration bursts once and
// then hides itself.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/tween.h"

namespace ovr {

class CustomerReaction : public Component {
 public:
  // Follows the end of `pop` from now on: each end of the pop-up plays it back.
  void Watch(TweenScale& pop);
  void OnPopEnd();

 private:
  Handle<TweenScale> pop_;
};

class Celebration : public Component {
 public:
  // Follows the end of `burst` from now on: the element hides when it ends.
  void Watch(TweenScale& burst);
  void OnBurstEnd();
};

}  // namespace ovr
