#pragma once
// A pair of sound buttons in one place: the "on" face mutes the game and
// gives way to the "off" face, which unmutes it and gives way back.
#include "platform/component.h"
#include "platform/object.h"

namespace ovr {

class SoundToggle : public Component {
 public:
  Handle<Element> onButton, offButton;

  void TurnOff();
  void TurnOn();
};

}  // namespace ovr
