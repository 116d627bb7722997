#pragma once
// "No video right now": shown for a moment on a panel whose video button was
// tapped while no rewarded video is ready (ads off, no fill, or the network
// not started yet), so the tap is not taken for a missed one. The request is
// still made, as the rules ask.
#include "platform/component.h"
#include "platform/object.h"

namespace ovr {

class NoVideoNote : public Component {
 public:
  static constexpr float kSeconds = 2.0f;  // real time: the game may stand still under the panel
  static constexpr const char* kHide = "HideNoVideoNote";

  NoVideoNote();
  Handle<Element> note;  // the note's element, hidden until shown
  void Show();
  void Hide();
};

}  // namespace ovr
