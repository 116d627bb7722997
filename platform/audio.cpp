/*
 * Connects audio sources on elements to a backend that plays clips by name, and keeps a bounded
 * record of what was heard. An AudioSource asks the backend for a source number on first need and
 * passes on the product of volume and gain. The null backend only tracks state and feeds the
 * record.
 */
#include "platform/audio.h"

#include <algorithm>
#include <iterator>

#include "platform/world.h"

namespace ovr {

std::vector<std::string> AudioBackend::TakePlayed() {
  std::vector<std::string> out(std::make_move_iterator(played_.begin()), std::make_move_iterator(played_.end()));
  played_.clear();
  return out;
}

void AudioBackend::setRecording(bool on) {
  recording_ = on;
  // Turning recording off also discards clips not yet taken.
  if (!on) played_.clear();
}

void AudioBackend::RecordPlayed(const std::string& clip) {
  if (!recording_) return;
  if (played_.size() == kMaxPlayed) played_.pop_front();
  played_.push_back(clip);
}

int NullAudioBackend::CreateSource() {
  // Numbers start at 1, which leaves 0 free to mean "none yet" in AudioSource.
  int id = next_++;
  sources_[id] = {};
  return id;
}
void NullAudioBackend::DestroySource(int source) { sources_.erase(source); }
void NullAudioBackend::Play(int source, const std::string& clip, bool, float, bool mute) {
  auto& s = sources_[source];
  s.clip = clip;
  // Stays true until Stop, as the null backend does not time the clip's end.
  s.playing = true;
  if (!mute) RecordPlayed(clip);
}
void NullAudioBackend::PlayOneShot(int, const std::string& clip, float, bool mute) {
  if (!mute) RecordPlayed(clip);
}
void NullAudioBackend::Stop(int source) { sources_[source].playing = false; }
bool NullAudioBackend::IsPlaying(int source) const {
  auto it = sources_.find(source);
  return it != sources_.end() && it->second.playing;
}

AudioSource::~AudioSource() {
  if (source_ != 0) element().world().audio().DestroySource(source_);
}

int AudioSource::source() {
  if (source_ == 0) source_ = world().audio().CreateSource();
  return source_;
}

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  // A volume of 0.5 with a gain of 0.4 is sent as 0.2.
  world().audio().SetVolume(source(), heardVolume());
}

void AudioSource::setGain(float g) {
  g = std::clamp(g, 0.0f, 1.0f);
  // Compared after clamping, so 1.5 on a gain of 1 changes nothing and creates no source.
  if (g == gain_) return;
  gain_ = g;
  world().audio().SetVolume(source(), heardVolume());
}

void AudioSource::setMute(bool v) {
  mute_ = v;
  world().audio().SetMute(source(), v);
}

void AudioSource::Play() {
  if (clip_.empty()) return;
  world().audio().Play(source(), clip_, loop_, heardVolume(), mute_);
}

void AudioSource::PlayOneShot(const std::string& clip) {
  if (clip.empty()) return;
  world().audio().PlayOneShot(source(), clip, heardVolume(), mute_);
}

void AudioSource::Stop() { world().audio().Stop(source()); }

// Reads source_ directly, so asking never creates a source.
bool AudioSource::isPlaying() const { return source_ != 0 && world().audio().IsPlaying(source_); }

}  // namespace ovr
