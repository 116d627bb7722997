#pragma once
// Plays a recording back: makes the world the session had (its seed and
// settings, its saved progress in a memory store, so the player's own
// progress is never touched and no lock is taken), then replays the records
// in order: each step with its recorded length, each input and command where
// it came, each flush answered with its recorded outcome. After every step
// that the recording digested, the state's digest must equal the recorded
// one; playback stops at the first that differs and at the first damaged
// record, and says where. It never plays on silently.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/replay/replay_format.h"
#include "platform/outcome.h"

namespace ovr {
class AudioBackend;
class World;
}  // namespace ovr

namespace ovr::driver {
class Driver;
}

namespace ovr::replay {

class PlaybackStore;
class SessionInput;

// Exit statuses: 0 played to its end, 1 stopped (a differing digest or a
// damaged record), 2 refused (not a recording this game can play).
inline constexpr int kPlayed = 0;
inline constexpr int kStopped = 1;
inline constexpr int kRefused = 2;

class SessionPlayer {
 public:
  // Reads and checks the file, or says why it can't be played (kRefused).
  // Warnings (another build) go to `warnings`.
  static Result<std::unique_ptr<SessionPlayer>> Open(const std::filesystem::path& file,
                                                     std::vector<std::string>& warnings);
  // The same from bytes in memory (tests, the fuzzer).
  static Result<std::unique_ptr<SessionPlayer>> FromBytes(std::vector<uint8_t> bytes,
                                                          std::vector<std::string>& warnings);
  ~SessionPlayer();

  // Makes the session's world; `audio` nullptr: the null backend.
  void Start(std::unique_ptr<AudioBackend> audio = nullptr);
  World& world() { return *world_; }
  const SessionHeader& header() const { return parsed_.header; }

  // Plays up to `frames` more frames; false once playback is over.
  bool PlayFrames(int frames);
  void PlayToEnd();

  uint64_t frames() const { return frames_; }
  bool complete() const { return complete_; }
  // After the end: the exit status and the JSON line that reports it.
  int status() const { return status_; }
  std::string ResultLine() const;

 private:
  SessionPlayer() = default;
  bool Advance();
  void Process(const RawRecord& r, std::size_t index);
  void QueueFlushesAfter(std::size_t index);
  void Stop(std::string error, const char* whereKey, uint64_t where);
  void Finish();

  std::vector<uint8_t> bytes_;
  ParsedFile parsed_;
  std::unique_ptr<World> world_;
  PlaybackStore* store_ = nullptr;  // owned by the world
  std::unique_ptr<SessionInput> input_;
  std::unique_ptr<driver::Driver> driver_;
  std::size_t next_ = 0;
  uint64_t frames_ = 0;
  bool over_ = false;
  bool complete_ = false;  // the end record was reached
  int status_ = kPlayed;
  std::string error_;
  const char* whereKey_ = nullptr;
  uint64_t where_ = 0;
};

}  // namespace ovr::replay
