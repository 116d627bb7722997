#pragma once
// On each customer: what its window does when it has walked in and when it
// has walked away. Walked in, its order card (with the highlight) and its
// patience bar show and the window's id joins the arrival queue; walked
// away, the id leaves the queue. Serving tries the queue's windows oldest
// first.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/tween.h"

namespace ovr {

class CustomerWindow : public Component {
 public:
  Handle<Element> card;  // the window's order card
  Handle<Element> bar;   // the window's patience bar
  int id = 0;            // the card's 1-based position in Gameplay::customersRecipe

  // Follows the ends of the customer's two walks from now on.
  void Watch(TweenPosition& walkIn, TweenPosition& walkAway);
  void Arrived();
  void Left();
};

}  // namespace ovr
