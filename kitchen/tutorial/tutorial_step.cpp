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
  if (tutorial) tutorial->Press(index);
  // Passed targets make way for the controls beneath them.
  if (Element* all = steps.get())
    for (int k = 0; k <= index && k < static_cast<int>(all->childCount()); ++k)
      all->GetChild(static_cast<std::size_t>(k))->SetActive(false);
}

}  // namespace ovr
