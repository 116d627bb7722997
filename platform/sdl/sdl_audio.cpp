#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "platform/log.h"
#include "platform/sdl/release_memory.h"

namespace ovr {
namespace {

// Mono is enough for synthesised clips and halves their memory; SDL converts
// for the device when it wants another format. 1024 samples: 23 ms a buffer.
constexpr int kRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr std::size_t kMaxPendingShots = 32;

// The clip's samples for the mixer, which plays mono at kRate: the
// synthesiser's own format. Anything else is refused (empty) rather than
// played at the wrong pitch.
std::vector<int16_t> ToMixFormat(PcmClip& pcm) {
  if (pcm.sampleRate != kRate || pcm.channels != 1) return {};
  return std::move(pcm.samples);
}

double Seconds(const PcmClip& pcm) {
  int frames = pcm.channels > 0 ? static_cast<int>(pcm.samples.size()) / pcm.channels : 0;
  return pcm.sampleRate > 0 ? static_cast<double>(frames) / pcm.sampleRate : 0.0;
}

const char* kSilent = "; running silent on SDL's dummy audio driver";

}  // namespace

SdlAudioBackend::VoiceLock::VoiceLock(uint32_t device) : device_(device) {
  if (device_ != 0) SDL_LockAudioDevice(device_);
}

SdlAudioBackend::VoiceLock::~VoiceLock() {
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

bool SdlAudioBackend::NoSoundCard(const std::filesystem::path& cards) {
  std::ifstream in(cards);
  if (!in) return true;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text.find_first_not_of(" \t\n") == std::string::npos || text.find("no soundcards") != std::string::npos;
}

std::unique_ptr<AudioBackend> SdlAudioBackend::Open(Log& log, const ClipTable& clips) {
  MapLargeBuffersSeparately();  // the clips' buffers are large and short-lived
  std::unique_ptr<SdlAudioBackend> audio(new SdlAudioBackend(log, clips));
  std::string reason;
  // With no sound card, SDL's ALSA driver prints eight lines of ALSA's own
  // errors before it gives up: skip it (a sound server may still have a
  // device). SDL_AUDIODRIVER, when set, still decides.
  const bool noCard = NoSoundCard();
  if (noCard) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio,dummy", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // No driver started, so none has to be let go of: straight to dummy.
    reason = SDL_GetError();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string again;
    audio->ownsSubsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!audio->ownsSubsystem_ || !audio->OpenDevice(again)) {
      if (again.empty()) again = SDL_GetError();
      log.Error("audio could not start (" + reason + "; dummy driver: " + again + "); the game runs silent");
      return std::make_unique<NullAudioBackend>();
    }
    log.Warning("no sound device (" + reason + ")" + kSilent);
  } else {
    audio->ownsSubsystem_ = true;
    // Without a device the worker moves to the dummy driver first.
    if (!audio->OpenDevice(reason)) {
      log.Warning("no sound device (" + reason + ")" + kSilent);
    } else if (const char* driver = SDL_GetCurrentAudioDriver();
               noCard && driver && std::strcmp(driver, "dummy") == 0 && !SDL_getenv("SDL_AUDIODRIVER")) {
      log.Warning(std::string("no sound card found") + kSilent);
    }
  }
  SdlAudioBackend* self = audio.get();
  audio->worker_ = std::thread([self] { self->Work(); });
  return audio;
}

SdlAudioBackend::SdlAudioBackend(Log& log, const ClipTable& table) : log_(log), table_(table) {
  for (auto& name : table_.Names()) clips_.push_back(Clip{name});
}

SdlAudioBackend::~SdlAudioBackend() {
  {
    std::lock_guard lock(mutex_);
    stopWorker_ = true;
  }
  if (worker_.joinable()) worker_.join();
  // Closing waits for the callback's thread, so no voice is read after this
  // and the clips can go with the members.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::OpenDevice(std::string& reason) {
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = kBufferSamples;
  want.callback = &SdlAudioBackend::FillBuffer;
  want.userdata = this;
  // No changes allowed: SDL converts our format for the hardware itself.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) {
    reason = SDL_GetError();
    return false;
  }
  std::lock_guard lock(mutex_);
  device_ = device;
  deviceReady_ = true;
  SDL_PauseAudioDevice(device_, 0);  // starts calling FillBuffer
  return true;
}

// On SDL's audio thread, with the device locked.
void SdlAudioBackend::FillBuffer(void* self, uint8_t* stream, int bytes) {
  auto* audio = static_cast<SdlAudioBackend*>(self);
  // SDL's buffers come from its allocator, aligned for any sample type.
  std::span<int16_t> out(reinterpret_cast<int16_t*>(stream), static_cast<std::size_t>(bytes) / sizeof(int16_t));
  MixVoices(audio->voices_, out);
}

void SdlAudioBackend::Work() {
  bool ready;
  {
    std::lock_guard lock(mutex_);
    ready = deviceReady_;
  }
  if (!ready) {
    // SDL_AudioInit stops the driver that found no device (waiting for its
    // threads, which takes up to 0.1 s) and starts the dummy one; only audio
    // state is touched, and nothing else uses audio until deviceReady_.
    std::string reason;
    bool ok = SDL_AudioInit("dummy") == 0 && OpenDevice(reason);
    if (!ok) {
      std::lock_guard lock(mutex_);
      log_.Error(std::string("the dummy audio driver could not start either (") +
                 (reason.empty() ? SDL_GetError() : reason.c_str()) + "); the game runs silent");
      deviceFailed_ = true;
      for (auto& c : clips_) c.ready = true;
      for (auto& [id, s] : sources_) s.pending.clear();
      pendingShots_.clear();
      loaded_.notify_all();
      return;
    }
  }
  // The clips in the table's order.
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    std::string name;
    {
      std::lock_guard lock(mutex_);
      if (stopWorker_) break;
      name = clips_[i].name;
    }
    PcmClip pcm = table_.Render(name);
    const double seconds = Seconds(pcm);
    std::vector<int16_t> samples = ToMixFormat(pcm);
    std::lock_guard lock(mutex_);
    if (samples.empty()) log_.Error("sound clip \"" + name + "\" is empty or not 44.1 kHz mono; it stays silent");
    // No voice plays a clip before it is ready, so the callback never sees this change.
    clips_[i].samples = std::move(samples);
    clips_[i].seconds = seconds;
    clips_[i].ready = true;
    StartPending();
    loaded_.notify_all();
  }
  {
    std::lock_guard lock(mutex_);
    for (auto& c : clips_) c.ready = true;  // stopped early: nothing left to wait for
    loaded_.notify_all();
  }
  ReleaseFreedMemory();  // the synthesis buffers
}

SdlAudioBackend::Clip* SdlAudioBackend::FindClip(const std::string& name) {
  for (Clip& c : clips_)
    if (c.name == name) return &c;
  return nullptr;
}

const SdlAudioBackend::Clip* SdlAudioBackend::FindClip(const std::string& name) const {
  return const_cast<SdlAudioBackend*>(this)->FindClip(name);
}

// The loaded clip; nullptr while it is on its way (or when it never will be,
// which the caller tells apart with deviceFailed_ and Clip::ready).
const std::vector<int16_t>* SdlAudioBackend::ReadySamples(const std::string& name) {
  if (!deviceReady_) return nullptr;
  const Clip* clip = FindClip(name);
  if (!clip) {
    auto it = extra_.find(name);
    if (it == extra_.end()) {
      // The table answers an unknown name with its placeholder.
      log_.Warning("unknown sound clip \"" + name + "\"; playing a placeholder click");
      PcmClip pcm = table_.Render(name);
      const double seconds = Seconds(pcm);
      it = extra_.emplace(name, Clip{name, ToMixFormat(pcm), seconds, true}).first;
    }
    clip = &it->second;
  }
  return clip->ready && !clip->samples.empty() ? &clip->samples : nullptr;
}

int SdlAudioBackend::CreateSource() {
  std::lock_guard lock(mutex_);
  int id = nextSource_++;
  sources_[id] = Source{};
  return id;
}

void SdlAudioBackend::DestroySource(int source) {
  Stop(source);
  std::lock_guard lock(mutex_);
  for (auto& ch : channels_)
    if (ch.source == source) ch.source = 0;  // its one-shots play out
  sources_.erase(source);
}

bool SdlAudioBackend::Owns(int source, int channel) const {
  return channel >= 0 && channel < kChannels && channels_[channel].source == source && !channels_[channel].oneShot;
}

int SdlAudioBackend::FreeChannel() {
  for (int i = 0; i < kChannels; ++i)
    if (!voices_[i].playing) return i;
  return -1;
}

void SdlAudioBackend::StartVoice(int channel, const std::vector<int16_t>& clip, bool loop) {
  MixVoice& v = voices_[channel];
  v.clip = clip;
  v.position = 0;
  v.loop = loop;
  ApplyVolume(channel);  // before it starts, so no sample plays at a stale volume
  v.playing = true;
}

void SdlAudioBackend::ApplyVolume(int channel) {
  const Channel& ch = channels_[channel];
  float v = ch.volume;
  if (auto it = sources_.find(ch.source); it != sources_.end()) {
    if (it->second.mute)
      v = 0;
    else if (!ch.oneShot)
      v = it->second.volume;
  }
  if (masterMute_) v = 0;
  voices_[channel].volume = std::clamp(v, 0.0f, 1.0f);
}

void SdlAudioBackend::StartOnSource(int source, Source& s, const std::vector<int16_t>& clip, bool loop) {
  VoiceLock voices(device_);
  int ch = FreeChannel();
  if (ch < 0) return;
  channels_[ch] = Channel{source, false, s.volume};
  StartVoice(ch, clip, loop);
  s.channel = ch;
  s.clip = clip.data();
}

void SdlAudioBackend::StartShot(const Shot& shot, const std::vector<int16_t>& clip) {
  VoiceLock voices(device_);
  int ch = FreeChannel();
  if (ch < 0) return;  // every channel busy: this one is dropped
  channels_[ch] = Channel{shot.source, true, shot.volume};
  StartVoice(ch, clip, false);
}

void SdlAudioBackend::StartPending() {
  if (!deviceReady_) return;
  for (auto& [id, s] : sources_) {
    if (s.pending.empty()) continue;
    const Clip* c = FindClip(s.pending);
    if (c && !c->ready) continue;
    if (const std::vector<int16_t>* clip = ReadySamples(s.pending)) StartOnSource(id, s, *clip, s.pendingLoop);
    s.pending.clear();
  }
  std::erase_if(pendingShots_, [this](const Shot& shot) {
    const Clip* c = FindClip(shot.clip);
    if (c && !c->ready) return false;
    if (const std::vector<int16_t>* clip = ReadySamples(shot.clip)) StartShot(shot, *clip);
    return true;
  });
}

void SdlAudioBackend::Play(int source, const std::string& clip, bool loop, float volume, bool mute) {
  std::lock_guard lock(mutex_);
  Source& s = sources_[source];
  s.volume = std::clamp(volume, 0.0f, 1.0f);
  s.mute = mute;
  s.pending.clear();
  if (Owns(source, s.channel)) {
    VoiceLock voices(device_);
    voices_[s.channel].playing = false;
  }
  s.channel = -1;
  if (clip.empty()) return;
  if (!mute && !masterMute_) RecordPlayed(clip);
  if (deviceFailed_) return;
  if (const std::vector<int16_t>* samples = ReadySamples(clip)) return StartOnSource(source, s, *samples, loop);
  const Clip* c = FindClip(clip);
  if (!deviceReady_ || (c && !c->ready)) {
    s.pending = clip;  // starts when the clip (or the device) is ready
    s.pendingLoop = loop;
  }
}

void SdlAudioBackend::PlayOneShot(int source, const std::string& clip, float volume, bool mute) {
  std::lock_guard lock(mutex_);
  if (mute || clip.empty()) return;  // nothing would be heard
  if (!masterMute_) RecordPlayed(clip);
  if (deviceFailed_) return;
  Shot shot{source, clip, std::clamp(volume, 0.0f, 1.0f)};
  if (const std::vector<int16_t>* samples = ReadySamples(clip)) return StartShot(shot, *samples);
  const Clip* c = FindClip(clip);
  if ((!deviceReady_ || (c && !c->ready)) && pendingShots_.size() < kMaxPendingShots) pendingShots_.push_back(shot);
}

void SdlAudioBackend::Stop(int source) {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  Source& s = it->second;
  s.pending.clear();
  if (Owns(source, s.channel)) {
    VoiceLock voices(device_);
    voices_[s.channel].playing = false;
    channels_[s.channel] = Channel{};
  }
  s.channel = -1;
}

void SdlAudioBackend::SetVolume(int source, float volume) {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  it->second.volume = std::clamp(volume, 0.0f, 1.0f);
  VoiceLock voices(device_);
  if (Owns(source, it->second.channel)) ApplyVolume(it->second.channel);
}

void SdlAudioBackend::SetMute(int source, bool mute) {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  it->second.mute = mute;
  VoiceLock voices(device_);
  for (int i = 0; i < kChannels; ++i)
    if (channels_[i].source == source) ApplyVolume(i);
}

void SdlAudioBackend::SetMasterMute(bool mute) {
  std::lock_guard lock(mutex_);
  masterMute_ = mute;
  VoiceLock voices(device_);
  for (int i = 0; i < kChannels; ++i) ApplyVolume(i);
}

bool SdlAudioBackend::masterMute() const {
  std::lock_guard lock(mutex_);
  return masterMute_;
}

bool SdlAudioBackend::IsPlaying(int source) const {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(source);
  if (it == sources_.end()) return false;
  const Source& s = it->second;
  if (!s.pending.empty()) return true;
  if (!Owns(source, s.channel)) return false;
  VoiceLock voices(device_);
  return voices_[s.channel].playing && voices_[s.channel].clip.data() == s.clip;
}

double SdlAudioBackend::ClipLength(const std::string& clip) const {
  std::unique_lock lock(mutex_);
  if (const Clip* c = FindClip(clip)) {
    loaded_.wait(lock, [c] { return c->ready; });
    return c->seconds;
  }
  auto it = extra_.find(clip);
  return it == extra_.end() ? 0.0 : it->second.seconds;
}

void SdlAudioBackend::WaitUntilLoaded() const {
  std::unique_lock lock(mutex_);
  loaded_.wait(lock, [this] {
    return deviceFailed_ || std::all_of(clips_.begin(), clips_.end(), [](const Clip& c) { return c.ready; });
  });
}

}  // namespace ovr
