#pragma once
#include <filesystem>
// The audio backend on SDL's own audio device, with the game's mixer
// (platform/sdl/audio_mixer.h) in the device's callback. Every clip of the
// table it is given is synthesised (platform/audio_synth.h) when it opens, on a
// worker thread, so the first frame never waits for sound: a play of a clip
// that isn't ready yet starts as soon as it is. Each source plays on a mixer
// channel of its own (looping music and hums included, so volume changes and
// fades apply at once); one-shots take free channels and overlap.
//
// The channels' voices are shared with the callback's thread: they change
// only under SDL_LockAudioDevice, taken inside mutex_ (never the other way
// round; the callback takes no lock of ours).
//
// Without a sound device the backend runs on SDL's silent "dummy" driver
// (one log line). SDL needs a moment to let go of the failed driver, so that
// switch also happens on the worker; plays made meanwhile wait the same way.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_synth.h"
#include "platform/sdl/audio_mixer.h"

namespace ovr {

class Log;

class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the default sound device, else the dummy driver; when neither
  // works, a NullAudioBackend so the game runs silent (with a log line).
  // The backend plays the clips of `clips`, which it keeps a copy of.
  static std::unique_ptr<AudioBackend> Open(Log& log, const ClipTable& clips);
  // Whether the kernel's list of sound cards (/proc/asound/cards) says there
  // is none, or cannot be read: ALSA then only prints its own errors.
  static bool NoSoundCard(const std::filesystem::path& cards = "/proc/asound/cards");
  ~SdlAudioBackend() override;

  int CreateSource() override;
  void DestroySource(int source) override;
  void Play(int source, const std::string& clip, bool loop, float volume, bool mute) override;
  void PlayOneShot(int source, const std::string& clip, float volume, bool mute) override;
  void Stop(int source) override;
  void SetVolume(int source, float volume) override;
  void SetMute(int source, bool mute) override;
  bool IsPlaying(int source) const override;
  double ClipLength(const std::string& clip) const override;

  // Silences everything (the M key), without changing any source's state.
  void SetMasterMute(bool mute);
  bool masterMute() const;
  // Blocks until the device is open and every clip is loaded (for tests).
  void WaitUntilLoaded() const;

 private:
  struct Clip {
    std::string name;
    std::vector<int16_t> samples{};  // mono at the device's rate; empty when it failed
    double seconds = 0;
    bool ready = false;  // synthesised and converted (samples may still be empty on failure)
  };
  struct Source {
    float volume = 1;
    bool mute = false;
    int channel = -1;               // channel of the clip started by Play
    const int16_t* clip = nullptr;  // its samples, to tell its play from a later one's
    std::string pending;            // a Play waiting for its clip or the device
    bool pendingLoop = false;
  };
  struct Shot {
    int source;
    std::string clip;
    float volume;
  };
  struct Channel {
    int source = 0;  // owning source, 0: none
    bool oneShot = false;
    float volume = 1;
  };

  static constexpr int kChannels = 64;
  // Locks the device's callback out for the scope (when a device is open).
  class VoiceLock {
   public:
    explicit VoiceLock(uint32_t device);
    ~VoiceLock();
    VoiceLock(const VoiceLock&) = delete;
    VoiceLock& operator=(const VoiceLock&) = delete;

   private:
    uint32_t device_;
  };

  SdlAudioBackend(Log& log, const ClipTable& table);
  bool OpenDevice(std::string& reason);  // sets device_, starts the callback
  static void FillBuffer(void* self, uint8_t* stream, int bytes);
  void Work();
  Clip* FindClip(const std::string& name);
  const Clip* FindClip(const std::string& name) const;
  // Everything below runs with mutex_ held; whatever reads or writes voices_
  // holds a VoiceLock as well (StartOnSource and StartShot take their own).
  const std::vector<int16_t>* ReadySamples(const std::string& name);
  void StartPending();
  void StartOnSource(int source, Source& s, const std::vector<int16_t>& clip, bool loop);
  void StartShot(const Shot& shot, const std::vector<int16_t>& clip);
  int FreeChannel();  // a channel that is not playing, -1 when all are
  void StartVoice(int channel, const std::vector<int16_t>& clip, bool loop);
  void ApplyVolume(int channel);
  bool Owns(int source, int channel) const;

  Log& log_;
  const ClipTable table_;  // what the clips are made from
  mutable std::mutex mutex_;
  uint32_t device_ = 0;         // SDL_AudioDeviceID; 0 until open
  bool ownsSubsystem_ = false;  // SDL's audio subsystem was started for this backend
  mutable std::condition_variable loaded_;
  bool deviceReady_ = false;
  bool deviceFailed_ = false;
  bool stopWorker_ = false;
  bool masterMute_ = false;
  std::vector<Clip> clips_;            // the synthesiser's clips, filled in by the worker
  std::map<std::string, Clip> extra_;  // names the synthesiser doesn't list
  std::map<int, Source> sources_;
  std::vector<Shot> pendingShots_;
  std::array<Channel, kChannels> channels_;
  std::array<MixVoice, kChannels> voices_;  // shared with the callback
  int nextSource_ = 1;
  std::thread worker_;
};

}  // namespace ovr
