#include "core/sound_toggle.h"

#include "core/sound_manager.h"

namespace ovr {

void SoundToggle::TurnOff() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Mute();
  if (onButton) onButton->SetActive(false);
  if (offButton) offButton->SetActive(true);
}

void SoundToggle::TurnOn() {
  if (SoundManager* sound = SoundManager::Instance()) sound->UnMute();
  if (offButton) offButton->SetActive(false);
  if (onButton) onButton->SetActive(true);
}

}  // namespace ovr
