#pragma once
// Placeholder start screen (state MainMenu): title, Play and the sound
// toggle. It starts the menu music, and it is the screen that listens to the
// device back key: a press runs the back behaviour of the screen on top of
// the stack (itself, or a popup over it such as the exit panel).
#include "core/base_menu.h"
#include "platform/element.h"
#include "platform/object.h"
#include "platform/world.h"

namespace ovr::screens {

class StartScreen : public BaseMenu {
 public:
  StartScreen();

  Handle<Element> SoundOnbtn;   // shown while sound is on; tapping it mutes
  Handle<Element> SoundOffbtn;  // shown while muted; tapping it unmutes

  void OnPlayClick();
  void SoundOn();
  void SoundOff();

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowSoundButton(bool soundOn);
};

Element* BuildStartScreen(World& world, Element& parent);

}  // namespace ovr::screens
