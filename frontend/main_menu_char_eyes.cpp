/*
 * Starts two independent activities: a routine that toggles the eyes, and a chain of delayed calls
 * that fills the title. PrismFilling reschedules itself until its image is full, then hands over
 * to PrismTextFilling, which does the same and raises Complete. A missing image ends the chain
 * there, with Complete not raised.
 */
#include "frontend/main_menu_char_eyes.h"

namespace ovr {

MainMenuCharEyes::MainMenuCharEyes() {
  RegisterOperation(kPrismFilling, [this] { PrismFilling(); });
  RegisterOperation(kPrismTextFilling, [this] { PrismTextFilling(); });
}

void MainMenuCharEyes::Start() {
  Complete.Add([] {});
  if (Image* text = PrismText.get()) text->setFillAmount(0);
  StartRoutine(Blink(), "Blink");
  CallLater(kPrismFilling, kFillFrom);
}

// One step per pass; the loop stands for the routine starting itself anew.
Routine MainMenuCharEyes::Blink() {
  for (;;) {
    Element* e = eyes.get();
    if (e == nullptr) co_return;
    if (e->activeInScene()) {
      e->SetActive(false);
      // Starting with visible eyes, once is false: hidden 1.5 s, shown 0.3, hidden 0.2, shown 0.3,
      // then over again.
      co_await WaitGameTime{once ? kShortClosed : kLongClosed};
    } else {
      once = !once;
      e->SetActive(true);
      co_await WaitGameTime{kOpen};
    }
  }
}

void MainMenuCharEyes::PrismFilling() {
  Image* image = prism.get();
  if (image == nullptr) return;
  image->setFillAmount(image->fillAmount() + kFillStep);
  if (image->fillAmount() == 1.0f)
    PrismTextFilling();
  else
    CallLater(kPrismFilling, kFillEvery);
}

void MainMenuCharEyes::PrismTextFilling() {
  Image* image = PrismText.get();
  if (image == nullptr) return;
  image->setFillAmount(image->fillAmount() + kFillStep);
  if (image->fillAmount() != 1.0f) {
    CallLater(kPrismTextFilling, kFillEvery);
    return;
  }
  CancelCalls(kPrismTextFilling);
  Complete.Raise();
}

}  // namespace ovr
