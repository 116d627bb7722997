#pragma once
// Audio sources and the backend that plays them. Clips are referred to by
// name; the backend owns the sample data. The null backend plays nothing and
// records what would have played, for tests and headless runs.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/component.h"

namespace ovr {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Sources are numbered by the backend; each plays one clip at a time
  // (plus any number of overlapping one-shots).
  virtual int CreateSource() = 0;
  virtual void DestroySource(int source) = 0;
  virtual void Play(int source, const std::string& clip, bool loop, float volume, bool mute) = 0;
  virtual void PlayOneShot(int source, const std::string& clip, float volume, bool mute) = 0;
  virtual void Stop(int source) = 0;
  virtual void SetVolume(int source, float volume) = 0;
  virtual void SetMute(int source, bool mute) = 0;
  virtual bool IsPlaying(int source) const = 0;
  // Length of a clip in seconds (0 when unknown).
  virtual double ClipLength(const std::string& clip) const = 0;

  // The record keeps the newest this many clips; older ones are dropped.
  static constexpr std::size_t kMaxPlayed = 4096;

  // Every clip started (Play and PlayOneShot) since the last call, in order;
  // muted plays are not listed, as nothing is heard. At most kMaxPlayed.
  std::vector<std::string> TakePlayed();
  // Off where nothing reads the record (the window): nothing is kept.
  void setRecording(bool on);
  bool recording() const { return recording_; }

 protected:
  void RecordPlayed(const std::string& clip);

 private:
  std::deque<std::string> played_;
  bool recording_ = true;
};

class NullAudioBackend final : public AudioBackend {
 public:
  int CreateSource() override;
  void DestroySource(int source) override;
  void Play(int source, const std::string& clip, bool loop, float volume, bool mute) override;
  void PlayOneShot(int source, const std::string& clip, float volume, bool mute) override;
  void Stop(int source) override;
  void SetVolume(int, float) override {}
  void SetMute(int, bool) override {}
  bool IsPlaying(int source) const override;
  double ClipLength(const std::string&) const override { return 1.0; }

 private:
  struct Src {
    std::string clip;
    bool playing = false;
  };
  std::map<int, Src> sources_;
  int next_ = 1;
};

// An audio source on an element: one current clip, one-shots on top.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  ~AudioSource() override;

  const std::string& clip() const { return clip_; }
  void setClip(std::string name) { clip_ = std::move(name); }
  bool loop() const { return loop_; }
  void setLoop(bool v) { loop_ = v; }
  float volume() const { return volume_; }
  void setVolume(float v);  // clamped to 0..1
  bool mute() const { return mute_; }
  void setMute(bool v);
  // The player's volume for this kind of sound, 0..1, multiplied into what
  // is heard; the game's own volume (a fade) is kept apart from it.
  float gain() const { return gain_; }
  void setGain(float g);
  // What is heard: volume times gain.
  float heardVolume() const { return volume_ * gain_; }

  void Play();
  void PlayOneShot(const std::string& clip);
  void Stop();
  bool isPlaying() const;

 private:
  int source();
  std::string clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float gain_ = 1.0f;
  bool mute_ = false;
  int source_ = 0;
};

}  // namespace ovr
