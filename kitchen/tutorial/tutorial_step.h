#pragma once
// One tap target of the guided first level, over the control it teaches. A
// tap passes on to the control beneath (found when tapped: a pizza moves
// between holders), moves the tutorial on with the step's own index, and
// clears this target and the ones before it (the tutorial's buttons up to
// this one) out of the way.
#include <functional>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace ovr {

class TutorialThings;

class TutorialStep : public Component {
 public:
  std::function<Element*()> control;  // the control a tap goes to (none: nothing happens)
  Handle<TutorialThings> tutorial;
  int index = 0;

  // Follows the clicks of `button` from now on.
  void Listen(Button& button);
  void OnTap();
};

}  // namespace ovr
