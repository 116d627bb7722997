/*
 * Builds hooks whose mute toggle looks up the sound manager on each call and does nothing without
 * one.
 */
#include "app/game_window_hooks.h"

#include "core/sound_manager.h"

namespace ovr {

WindowHooks GameWindowHooks() {
  WindowHooks hooks;
  hooks.onToggleMute = [] {
    if (SoundManager* sound = SoundManager::Instance()) sound->ToggleMute();
  };
  return hooks;
}

}  // namespace ovr
