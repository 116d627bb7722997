/*
 * Forwards a tap on a tutorial target to the real control, and advances the tutorial only when the
 * input system reports that click as successful.
 */
#include "kitchen/tutorial/tutorial_step.h"

#include "kitchen/tutorial/tutorial_things.h"
#include "platform/input.h"
#include "platform/weak_call.h"
#include "platform/world.h"

namespace ovr {

void TutorialStep::Listen(Button& button) { button.AddListener(WeakCall(this, &TutorialStep::OnTap)); }

void TutorialStep::OnTap() {
  Element* real = control ? control() : nullptr;
  if (!real || !world().input().Click(*real)) return;
  TutorialThings* t = tutorial.get();
  if (!t) return;
  // With index 2, Press(2) enables target 3, then the loop hides targets 0 to 2.
  t->Press(index);
  // Passed targets make way for the controls beneath them.
  for (int k = 0; k <= index && k < static_cast<int>(t->Buttons.size()); ++k)
    if (Element* passed = t->Buttons[static_cast<std::size_t>(k)].get()) passed->SetActive(false);
}

}  // namespace ovr
