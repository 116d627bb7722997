#pragma once
// Music and sound effects. Three sources: `Looper` plays the background
// track (the fades change its volume), `OneShotLooper` plays one clip that is
// switched on and off, and the effects source on this element plays
// overlapping one-shots. Clips are referred to by name; all are scene data.
// Muting lasts for the run only. The player's music and sound volumes (the
// settings music_volume and sound_volume, 0 to 100) scale the music source
// and the two effect sources; they are read again whenever a setting changes.
#include <string>
#include <vector>

#include "core/singleton.h"
#include "core/sound_toggle.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/routine.h"

namespace ovr {

class SoundToggle;

class SoundManager : public Singleton<SoundManager> {
 public:
  static constexpr const char* kTypeName = "SoundManager";
  static constexpr float kFadeStep = 0.05f;  // volume change per step
  static constexpr double kFadeWait = 0.05;  // game seconds between steps

  SoundManager();

  Handle<AudioSource> Looper;
  Handle<AudioSource> OneShotLooper;
  std::vector<std::string> BGz;      // 0 menu music, 1 level music
  std::vector<std::string> Buttons;  // 0 the click of every menu and dialog button
  std::string Achievement;
  std::string LevelCompleted;
  std::string sparkle;
  std::string Levelfail;
  std::string Pizzaburn;
  std::string OvenSound;
  std::string CoinCollect;
  std::string levelUnlock;
  std::string Tap;
  std::string RecipeComplete;
  std::string itemTrash;
  std::string Refused;  // a served item that nobody waiting ordered
  std::string LevelFail;
  bool SoundOn = true;

  // Starts the track at that index of BGz from its beginning on Looper; the
  // volume is left as it is. An index outside BGz is logged and ignored.
  void PlayBackGround(int index);
  // Silences the music (volume 0) and ends a running fade; the track keeps playing.
  void Stop();
  void PlayOneShots(const std::string& clip);
  // Stops OneShotLooper when it is playing or the clip is empty; otherwise
  // starts the clip on it.
  void PlayToggleForOneShotSloop(const std::string& clip);
  void Mute();
  void UnMute();
  // Mute when the sound is on, else UnMute: the window's M key. There is one
  // mute state, SoundOn, which the sound buttons show.
  void ToggleMute();
  // Fades of the music volume in steps of 0.05 every 0.05 s of game time, so
  // they halt while the game is paused. A new fade replaces a running one.
  void FullToZero();
  void ZeroToFull();
  // The menu click (Buttons[0]), when there is one.
  void PlayClick();

  AudioSource* effects() const { return effects_.get(); }

  // Sound buttons that show SoundOn; each Mute and UnMute updates them.
  // Held weakly: a screen's buttons go with the screen.
  void AddToggle(SoundToggle* toggle);

 protected:
  void Awake() override;
  void Update() override;

 private:
  Routine Fade(float step, float target);
  void StartFade(const char* name);
  void SetMuteAll(bool mute);

  void ShowOnToggles();
  void RefreshVolumes();
  void ApplyVolumes();

  Handle<AudioSource> effects_;
  std::vector<Handle<SoundToggle>> toggles_;
  uint64_t settingsVersion_ = ~uint64_t{0};  // the settings' version the volumes were read at
};

// The click through the run's SoundManager; nothing when there is none.
void PlayButtonClick();

}  // namespace ovr
