/*
 * Drives the three audio sources and keeps two controls apart: gain carries the player's volume
 * settings, while volume is what the fades and Stop change. The play methods refresh the gains
 * before starting a clip, and Update makes the same check each time it runs. Mute and UnMute set
 * SoundOn, apply it to the sources and pass it on to the registered buttons. The fades run as
 * named routines, so a new fade or Stop can end a running one by its name.
 */
#include "core/sound_manager.h"

#include "platform/log_line.h"
#include "platform/setting_keys.h"
#include "platform/world.h"

namespace ovr {

namespace {
constexpr const char* kFadeOut = "fulltozero";
constexpr const char* kFadeIn = "zerotofull";
}  // namespace

SoundManager::SoundManager() {
  // The sign of the step must point towards the target: while the source exists, Fade ends only
  // once the volume equals the target.
  RegisterRoutine(kFadeOut, [this] { return Fade(-kFadeStep, 0.0f); });
  RegisterRoutine(kFadeIn, [this] { return Fade(kFadeStep, 1.0f); });
  RegisterOperation("Stop", [this] { Stop(); });
  RegisterOperation("Mute", [this] { Mute(); });
  RegisterOperation("UnMute", [this] { UnMute(); });
  RegisterOperation("FullToZero", [this] { FullToZero(); });
  RegisterOperation("ZeroToFull", [this] { ZeroToFull(); });
  WantUpdate();
}

void SoundManager::Awake() {
  // The effects source is this element's own; one made by the lookup has
  // none yet, so it gets a silent default.
  AudioSource* own = element().GetComponent<AudioSource>();
  if (own == nullptr) own = &element().AddComponent<AudioSource>();
  effects_.reset(own);
}

// Also before each play, so a sound of the first frame already has its volume.
void SoundManager::Update() { RefreshVolumes(); }

void SoundManager::RefreshVolumes() {
  if (world().settings().version() != settingsVersion_) ApplyVolumes();
}

void SoundManager::ApplyVolumes() {
  const Settings& settings = world().settings();
  settingsVersion_ = settings.version();
  // Settings run from 0 to 100 and gains from 0 to 1, so a setting of 70 becomes 0.7.
  const auto gain = [&](std::string_view key) { return static_cast<float>(settings.GetNumber(key) / 100.0); };
  if (AudioSource* music = Looper.get()) music->setGain(gain(setting::kMusicVolume));
  const float sound = gain(setting::kSoundVolume);
  if (AudioSource* fx = effects_.get()) fx->setGain(sound);
  if (AudioSource* loop = OneShotLooper.get()) loop->setGain(sound);
}

void SoundManager::PlayBackGround(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= BGz.size()) {
    LogError(world().log(), "SoundManager", "No background track " + std::to_string(index));
    return;
  }
  AudioSource* looper = Looper.get();
  if (looper == nullptr) return;
  RefreshVolumes();
  looper->setClip(BGz[static_cast<std::size_t>(index)]);
  looper->Play();
}

void SoundManager::Stop() {
  // A fade still running would raise the volume again.
  StopRoutine(kFadeOut);
  StopRoutine(kFadeIn);
  if (AudioSource* looper = Looper.get()) looper->setVolume(0);
}

void SoundManager::PlayOneShots(const std::string& clip) {
  RefreshVolumes();
  if (AudioSource* fx = effects_.get()) fx->PlayOneShot(clip);
}

void SoundManager::PlayToggleForOneShotSloop(const std::string& clip) {
  AudioSource* src = OneShotLooper.get();
  if (src == nullptr) return;
  // A call while a clip is playing only stops it, even when another clip is passed, so changing
  // clips takes two calls.
  if (clip.empty() || src->isPlaying()) {
    src->Stop();
    return;
  }
  RefreshVolumes();
  src->setClip(clip);
  src->Play();
}

void SoundManager::PlayClick() {
  if (!Buttons.empty()) PlayOneShots(Buttons[0]);
}

void SoundManager::Mute() {
  // The click is started before the sources are muted; UnMute lifts the mute first and clicks
  // afterwards.
  PlayClick();
  SoundOn = false;
  SetMuteAll(true);
  ShowOnToggles();
}

void SoundManager::UnMute() {
  SoundOn = true;
  SetMuteAll(false);
  PlayClick();
  ShowOnToggles();
}

void SoundManager::AddToggle(SoundToggle* toggle) {
  for (const auto& t : toggles_)
    if (t.get() == toggle) return;
  // Dropping the handles of destroyed buttons here keeps the list from growing as screens come and
  // go.
  std::erase_if(toggles_, [](const Handle<SoundToggle>& t) { return !t; });
  toggles_.emplace_back(toggle);
}

void SoundManager::ShowOnToggles() {
  std::erase_if(toggles_, [](const Handle<SoundToggle>& t) { return !t; });
  const std::vector<Handle<SoundToggle>> toggles = toggles_;  // showing may register more
  for (const auto& t : toggles)
    if (t) t->Show(SoundOn);
}

void SoundManager::ToggleMute() {
  if (SoundOn)
    Mute();
  else
    UnMute();
}

void SoundManager::SetMuteAll(bool mute) {
  for (AudioSource* src : {Looper.get(), OneShotLooper.get(), effects_.get()})
    if (src) src->setMute(mute);
}

void SoundManager::FullToZero() { StartFade(kFadeOut); }
void SoundManager::ZeroToFull() { StartFade(kFadeIn); }

void SoundManager::StartFade(const char* name) {
  // Two fades stepping against each other would leave the volume stuck
  // half-way; the newest one wins and reaches its end.
  StopRoutine(kFadeOut);
  StopRoutine(kFadeIn);
  StartRoutine(name);
}

// A fade over the full range takes about 20 steps of 0.05, roughly one second of game time. One
// that starts at its target waits once and ends.
Routine SoundManager::Fade(float step, float target) {
  for (;;) {
    AudioSource* looper = Looper.get();
    if (looper == nullptr) co_return;
    if (looper->volume() != target) looper->setVolume(looper->volume() + step);
    co_await WaitGameTime{kFadeWait};
    // Looked up again because the source may have been destroyed during the wait.
    looper = Looper.get();
    // The source clamps to 0..1, so the end value is reached exactly.
    if (looper == nullptr || looper->volume() == target) co_return;
  }
}

void PlayButtonClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

}  // namespace ovr
