#pragma once
// A pair of sound buttons in one place: the "on" face mutes the game and
// gives way to the "off" face, which unmutes it and gives way back. The pair
// shows the face that matches SoundManager's SoundOn when it is shown, and
// again on every Mute and UnMute, whoever asked (another screen's buttons,
// or the window's M key): there is one mute state.
#include "platform/component.h"
#include "platform/object.h"

namespace ovr {

class SoundToggle : public Component {
 public:
  Handle<Element> onButton, offButton;

  void TurnOff();
  void TurnOn();
  // Shows the face for `soundOn`; SoundManager calls it on every change.
  void Show(bool soundOn);

 protected:
  void OnEnable() override;
};

}  // namespace ovr
