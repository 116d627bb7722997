#pragma once
// Records one session into a file of the format in replay_format.h: the
// session header first, then every frame step of the world (as its
// StepObserver), every input, state-changing command and flush outcome, a
// digest of the state after every kDigestFrames steps, and at Close the end
// record with the final digest.
//
// Turning the `record` setting from on to off during the session ends the
// recording there, as Close does.
//
// Each record goes to the file in one write(2) on a descriptor opened with
// O_APPEND. A write that fails or falls short, or a file that would pass
// kMaxFileBytes, ends the recording there (one log line): the file then
// ends at its last whole record and plays back up to it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/replay/replay_format.h"
#include "platform/outcome.h"
#include "platform/world.h"

namespace ovr {
class Log;
class Settings;
class RemoteConfig;
class Store;
}  // namespace ovr

namespace ovr::replay {

// The whole recordings folder is kept within this, and so is one recording.
inline constexpr uint64_t kMaxFileBytes = 20ull << 20;

// What makes a session reproducible, read from its services before the
// world is made (the game's version and build id filled in).
SessionHeader MakeHeader(SessionKind kind, uint64_t seed, const Settings& settings, const RemoteConfig& config,
                         const Store& store);

class SessionRecorder final : public StepObserver {
 public:
  // Creates `file` (mode 0600; an existing file is refused) and writes the
  // file and session headers, or says why it could not.
  static Result<std::unique_ptr<SessionRecorder>> Create(const std::filesystem::path& file, const SessionHeader& header,
                                                         Log& log);
  ~SessionRecorder() override;

  // Starts listening to the world's steps; digests read it from now on.
  void Attach(World& world);
  // Writes the end record with the world's final digest, stops listening
  // and closes the file. Called once; the destructor closes without it.
  void Close();

  void Input(const InputEvent& e);
  void Command(std::string_view text);
  void Flush(const FlushOutcome& f);

  void BeforeStep(double realSeconds) override;
  void AfterStep() override;

  const std::filesystem::path& file() const { return file_; }
  uint64_t frames() const { return frames_; }
  bool recording() const { return fd_ >= 0 && !stopped_; }

 private:
  SessionRecorder(std::filesystem::path file, int fd, Log& log) : file_(std::move(file)), fd_(fd), log_(log) {}
  void Write(const std::vector<uint8_t>& record);
  void Stop(const std::string& why);

  std::filesystem::path file_;
  int fd_ = -1;
  Log& log_;
  World* world_ = nullptr;
  uint64_t frames_ = 0;
  uint64_t written_ = 0;
  bool stopped_ = false;
  bool stopWhenOff_ = false;
};

}  // namespace ovr::replay
