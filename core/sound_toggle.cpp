/*
 * Passes presses of the two sound buttons to SoundManager and shows the face that matches the
 * result.
 */
#include "core/sound_toggle.h"

#include "core/sound_manager.h"

namespace ovr {

void SoundToggle::TurnOff() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Mute();
  // Switches the faces even when there is no manager to call Show back.
  Show(false);
}

void SoundToggle::TurnOn() {
  if (SoundManager* sound = SoundManager::Instance()) sound->UnMute();
  Show(true);
}

void SoundToggle::Show(bool soundOn) {
  if (onButton) onButton->SetActive(soundOn);
  if (offButton) offButton->SetActive(!soundOn);
}

void SoundToggle::OnEnable() {
  SoundManager* sound = SoundManager::Instance();
  if (sound == nullptr) return;
  // Registers before showing, so later changes reach this pair too.
  sound->AddToggle(this);
  Show(sound->SoundOn);
}

}  // namespace ovr
