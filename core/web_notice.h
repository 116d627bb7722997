#pragma once
// The notice that a web page could not be opened ("Rate us", "More games",
// "Privacy policy"): the address was refused, the system's opener could not
// start, or it ended with an error. It polls the address opener every frame
// and shows its panel for kShowSeconds of real time, or until tapped.
#include "core/timed_notice.h"

namespace ovr {

class WebNotice : public TimedNotice {
 public:
  // Element name, read by automation.
  static constexpr const char* kElementName = "WebNotice";
  static constexpr float kShowSeconds = 4.0f;
  static constexpr const char* kMessage = N_("The web page could not be opened.");

  WebNotice() : TimedNotice("HideWebNotice", kShowSeconds) {}

 protected:
  void Update() override;
};

}  // namespace ovr
