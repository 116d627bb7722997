#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio_synth.h"
#include "platform/log.h"
#include "platform/sdl/release_memory.h"

namespace ovr {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 64;
constexpr std::size_t kMaxPendingShots = 32;

// Mono is enough for synthesised clips and halves their memory; SDL converts
// for the device.
bool OpenDevice(std::string& reason) {
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) == 0) return true;
  reason = Mix_GetError();
  return false;
}

Mix_Chunk* LoadClip(const PcmClip& pcm) {
  std::vector<uint8_t> wav = ToWav(pcm);
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;  // converted and copied: `wav` may go
}

double Seconds(const PcmClip& pcm) {
  int frames = pcm.channels > 0 ? static_cast<int>(pcm.samples.size()) / pcm.channels : 0;
  return pcm.sampleRate > 0 ? static_cast<double>(frames) / pcm.sampleRate : 0.0;
}

const char* kSilent = "; running silent on SDL's dummy audio driver";

}  // namespace

std::unique_ptr<AudioBackend> SdlAudioBackend::Open(Log& log) {
  MapLargeBuffersSeparately();  // the clips' buffers are large and short-lived
  std::string reason;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // No driver started, so none has to be let go of: straight to dummy.
    reason = SDL_GetError();
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string again;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !OpenDevice(again)) {
      if (again.empty()) again = SDL_GetError();
      if (SDL_WasInit(SDL_INIT_AUDIO)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
      log.Error("audio could not start (" + reason + "; dummy driver: " + again + "); the game runs silent");
      return std::make_unique<NullAudioBackend>();
    }
    log.Warning("no sound device (" + reason + ")" + kSilent);
    return std::unique_ptr<AudioBackend>(new SdlAudioBackend(log, true));
  }
  bool open = OpenDevice(reason);
  if (!open) log.Warning("no sound device (" + reason + ")" + kSilent);
  // Without a device the worker moves to the dummy driver first.
  return std::unique_ptr<AudioBackend>(new SdlAudioBackend(log, open));
}

SdlAudioBackend::SdlAudioBackend(Log& log, bool deviceOpen) : log_(log) {
  for (auto& name : SynthClipNames()) clips_.push_back(Clip{name});
  if (deviceOpen) {
    Mix_AllocateChannels(kFirstChannels);
    channels_.resize(kFirstChannels);
    deviceReady_ = true;
  }
  worker_ = std::thread([this] { Work(); });
}

SdlAudioBackend::~SdlAudioBackend() {
  {
    std::lock_guard lock(mutex_);
    stopWorker_ = true;
  }
  if (worker_.joinable()) worker_.join();
  if (deviceReady_) Mix_HaltChannel(-1);
  for (auto& c : clips_)
    if (c.chunk) Mix_FreeChunk(c.chunk);
  for (auto& [name, c] : extra_)
    if (c.chunk) Mix_FreeChunk(c.chunk);
  if (deviceReady_) Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    std::lock_guard lock(mutex_);
    if (ok) {
      Mix_AllocateChannels(kFirstChannels);
      channels_.resize(kFirstChannels);
      deviceReady_ = true;
    } else {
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
  // The clips in the synthesiser's order: the short effects first, then the tunes.
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    std::string name;
    {
      std::lock_guard lock(mutex_);
      if (stopWorker_) break;
      name = clips_[i].name;
    }
    PcmClip pcm = SynthesizeClip(name);
    Mix_Chunk* chunk = LoadClip(pcm);
    std::lock_guard lock(mutex_);
    clips_[i].chunk = chunk;
    clips_[i].seconds = Seconds(pcm);
    clips_[i].ready = true;
    if (!chunk) log_.Error("sound clip \"" + name + "\" could not be loaded: " + Mix_GetError());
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
Mix_Chunk* SdlAudioBackend::ReadyChunk(const std::string& name) {
  if (!deviceReady_) return nullptr;
  if (Clip* c = FindClip(name)) return c->ready ? c->chunk : nullptr;
  auto it = extra_.find(name);
  if (it == extra_.end()) {
    // The synthesiser answers an unknown name with a quiet click.
    log_.Warning("unknown sound clip \"" + name + "\"; playing a placeholder click");
    PcmClip pcm = SynthesizeClip(name);
    it = extra_.emplace(name, Clip{name, LoadClip(pcm), Seconds(pcm), true}).first;
  }
  return it->second.chunk;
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
  return channel >= 0 && channel < static_cast<int>(channels_.size()) && channels_[channel].source == source &&
         !channels_[channel].oneShot;
}

int SdlAudioBackend::FreeChannel() {
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
      if (!Mix_Playing(i)) return i;
    int n = static_cast<int>(channels_.size());
    if (n >= kMaxChannels) break;
    Mix_AllocateChannels(std::min(n * 2, kMaxChannels));
    channels_.resize(static_cast<std::size_t>(Mix_AllocateChannels(-1)));
  }
  return -1;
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
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::StartOnSource(int source, Source& s, Mix_Chunk* chunk, bool loop) {
  int ch = FreeChannel();
  if (ch < 0) return;
  channels_[ch] = Channel{source, false, s.volume};
  ApplyVolume(ch);  // before it starts, so no sample plays at a stale volume
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return;
  s.channel = ch;
  s.chunk = chunk;
}

void SdlAudioBackend::StartShot(const Shot& shot, Mix_Chunk* chunk) {
  int ch = FreeChannel();
  if (ch < 0) return;  // every channel busy: this one is dropped
  channels_[ch] = Channel{shot.source, true, shot.volume};
  ApplyVolume(ch);
  Mix_PlayChannel(ch, chunk, 0);
}

void SdlAudioBackend::StartPending() {
  if (!deviceReady_) return;
  for (auto& [id, s] : sources_) {
    if (s.pending.empty()) continue;
    const Clip* c = FindClip(s.pending);
    if (c && !c->ready) continue;
    if (Mix_Chunk* chunk = ReadyChunk(s.pending)) StartOnSource(id, s, chunk, s.pendingLoop);
    s.pending.clear();
  }
  std::erase_if(pendingShots_, [this](const Shot& shot) {
    const Clip* c = FindClip(shot.clip);
    if (c && !c->ready) return false;
    if (Mix_Chunk* chunk = ReadyChunk(shot.clip)) StartShot(shot, chunk);
    return true;
  });
}

void SdlAudioBackend::Play(int source, const std::string& clip, bool loop, float volume, bool mute) {
  std::lock_guard lock(mutex_);
  Source& s = sources_[source];
  s.volume = std::clamp(volume, 0.0f, 1.0f);
  s.mute = mute;
  s.pending.clear();
  if (Owns(source, s.channel)) Mix_HaltChannel(s.channel);
  s.channel = -1;
  if (clip.empty()) return;
  if (!mute && !masterMute_) RecordPlayed(clip);
  if (deviceFailed_) return;
  if (Mix_Chunk* chunk = ReadyChunk(clip)) return StartOnSource(source, s, chunk, loop);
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
  if (Mix_Chunk* chunk = ReadyChunk(clip)) return StartShot(shot, chunk);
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
    Mix_HaltChannel(s.channel);
    channels_[s.channel] = Channel{};
  }
  s.channel = -1;
}

void SdlAudioBackend::SetVolume(int source, float volume) {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  it->second.volume = std::clamp(volume, 0.0f, 1.0f);
  if (Owns(source, it->second.channel)) ApplyVolume(it->second.channel);
}

void SdlAudioBackend::SetMute(int source, bool mute) {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(source);
  if (it == sources_.end()) return;
  it->second.mute = mute;
  for (int i = 0; i < static_cast<int>(channels_.size()); ++i)
    if (channels_[i].source == source) ApplyVolume(i);
}

void SdlAudioBackend::SetMasterMute(bool mute) {
  std::lock_guard lock(mutex_);
  masterMute_ = mute;
  for (int i = 0; i < static_cast<int>(channels_.size()); ++i) ApplyVolume(i);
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
  return Owns(source, s.channel) && Mix_Playing(s.channel) && Mix_GetChunk(s.channel) == s.chunk;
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
