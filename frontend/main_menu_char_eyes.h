#pragma once
// The title and the character of the start screen. 1.5 s after start-up the
// title fills in two stages (`prism`, then `PrismText`, 0.01 every 0.01 s)
// and `Complete` is raised once; meanwhile the character blinks twice about
// every 2.3 s by hiding and showing `eyes`. All timings are game time.
#include "core/notification.h"
#include "platform/component.h"
#include "platform/names.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace ovr {

class MainMenuCharEyes : public Component {
 public:
  static constexpr float kFillStep = 0.01f;
  static constexpr float kFillEvery = 0.01f;
  static constexpr float kFillFrom = 1.5f;     // seconds after start-up
  static constexpr double kLongClosed = 1.5;   // the pause before a double blink
  static constexpr double kShortClosed = 0.2;  // between its two blinks
  static constexpr double kOpen = 0.3;

  static inline const NameId kPrismFilling = InternName("PrismFilling");
  static inline const NameId kPrismTextFilling = InternName("PrismTextFilling");

  MainMenuCharEyes();

  Handle<Element> eyes;     // switched off and on to blink
  Handle<Image> PrismText;  // second stage of the title fill
  Handle<Image> prism;      // first stage
  Notification Complete;    // the title fill is complete

  void PrismFilling();
  void PrismTextFilling();

 protected:
  void Start() override;

 private:
  Routine Blink();

  bool once = false;  // alternates the long and the short pause
};

}  // namespace ovr
