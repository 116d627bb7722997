/*
 * Moves the guided level from one step to the next by resetting everything first: all later
 * buttons are disabled and all hints hidden, then at most one button and one hint are switched on.
 * Because of that reset, a call doesn't depend on which step was active before.
 */
#include "kitchen/tutorial/tutorial_things.h"

#include <string>

#include "core/game_manager.h"
#include "kitchen/tutorial/sprite_button.h"
#include "platform/log_line.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {

namespace {
constexpr int kTutorialLevel = 1;
}  // namespace

void TutorialThings::Start() { BecomeInstance(); }

void TutorialThings::Press(int i) {
  GameManager* game = GameManager::Instance();
  if (game == nullptr || game->currentLevel != kTutorialLevel) return;
  const int n = static_cast<int>(Buttons.size());

  if (i == 0 && n > 0) {
    if (Element* first = Buttons[0].get()) {
      // A repeated Press(0) after the component is gone finds nothing here and simply carries on.
      if (auto* tap = first->GetComponent<SpriteButton>()) {
        tap->setEnabled(false);  // stops reacting now; the component goes at the end of the frame
        world().Destroy(tap);
      }
    }
  }
  for (int k = 1; k < n; ++k)
    if (Element* b = Buttons[static_cast<std::size_t>(k)].get())
      if (auto* button = b->GetComponent<Button>()) button->setInteractable(false);
  for (auto& hint : hints)
    if (Element* h = hint.get()) h->SetActive(false);

  // With three buttons, Press(2) stops here with everything switched off, which ends the tutorial.
  // Press(-1) goes on, enables no button and shows hint 0.
  if (i >= n - 1 || i < -1) return;
  if (i >= 0)
    if (Element* next = Buttons[static_cast<std::size_t>(i + 1)].get())
      if (auto* button = next->GetComponent<Button>()) button->setInteractable(true);
  // The check above leaves i at -1 or more, so the sum can't be negative before the unsigned cast.
  const auto hintIndex = static_cast<std::size_t>(i + 1);
  if (hintIndex < hints.size()) {
    if (Element* h = hints[hintIndex].get()) h->SetActive(true);
  } else {
    LogWarning(world().log(), "TutorialThings", "No hint for tutorial step " + std::to_string(i + 1));
  }
}

}  // namespace ovr
