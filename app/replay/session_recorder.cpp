/*
 * Writes a session to its file as it happens. Create opens the file and writes the headers, Attach
 * makes the recorder the world's step observer, and Close adds the end record. Everything goes
 * through Write, which does nothing once Stop has been called or the file is closed, so callers
 * needn't check. Inputs, commands, flushes and digests are stamped with frames_, the number of
 * finished steps, which playback compares with its own count for all but flushes.
 */
#include "app/replay/session_recorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app/replay/build_id.h"
#include "app/replay/state_digest.h"
#include "platform/log.h"
#include "platform/remote_config.h"
#include "platform/setting_keys.h"
#include "platform/settings.h"
#include "platform/store.h"

namespace ovr::replay {

namespace {
constexpr const char* kAdIdsKey = "AdIds";
}

SessionHeader MakeHeader(SessionKind kind, uint64_t seed, const Settings& settings, const RemoteConfig& config,
                         const Store& store) {
  SessionHeader h;
  h.gameVersion = GameVersion();
  h.buildId = BuildId();
  h.kind = kind;
  h.seed = seed;
  for (const auto& [k, v] : settings.All()) h.settings.emplace_back(k, v);
  h.configReady = config.initialized();
  if (h.configReady) h.adIds = config.GetString(kAdIdsKey);
  const StoreHealth health = store.Health();
  h.storeSaving = health.saving.ok();
  h.storeThisRun = health.thisRun;
  h.storeReason = health.saving.reason();
  h.progress = store.All();
  return h;
}

Result<std::unique_ptr<SessionRecorder>> SessionRecorder::Create(const std::filesystem::path& file,
                                                                 const SessionHeader& header, Log& log) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return Failure(std::string("cannot create ") + file.string() + ": " + std::strerror(errno));
  // The recorder owns the descriptor from here, so the failure return below closes it through the
  // destructor.
  std::unique_ptr<SessionRecorder> r(new SessionRecorder(file, fd, log));
  r->Write(FileHeaderBytes());
  r->Write(EncodeHeader(header));
  if (!r->recording()) return Failure("cannot write " + file.string());
  return r;
}

// Without Close there is no end record, and playback reports the recording as not complete.
SessionRecorder::~SessionRecorder() {
  if (world_) world_->SetStepObserver(nullptr);
  if (fd_ >= 0) ::close(fd_);
}

void SessionRecorder::Attach(World& world) {
  world_ = &world;
  // Remembered only if the setting was on at this point, so a session recorded with it off is not
  // ended by the check in AfterStep.
  stopWhenOff_ = world.settings().Get(setting::kRecord) == setting::kOn;
  world.SetStepObserver(this);
}

void SessionRecorder::Close() {
  if (world_) {
    const uint64_t digest = StateDigest(*world_);
    const bool whole = recording();
    Write(EncodeEnd(frames_, digest));
    if (whole)
      log_.Info("recording " + file_.string() + " closed after " + std::to_string(frames_) + " frames, digest " +
                DigestText(digest));
    world_->SetStepObserver(nullptr);
    // Together with fd_ = -1 this leaves the destructor nothing to detach or close.
    world_ = nullptr;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void SessionRecorder::Input(const InputEvent& e) { Write(EncodeInput(frames_, e)); }
void SessionRecorder::Command(std::string_view text) { Write(EncodeCommand(frames_, text)); }
void SessionRecorder::Flush(const FlushOutcome& f) { Write(EncodeFlush(frames_, f)); }

// Written before the step runs, so flushes made during it land after it in the file, where
// playback looks for them.
void SessionRecorder::BeforeStep(double realSeconds) { Write(EncodeStep(realSeconds)); }

void SessionRecorder::AfterStep() {
  ++frames_;
  if (!world_) return;
  // recording() is asked first to spare the walk over the whole state when nothing would be
  // written.
  if (frames_ % kDigestFrames == 0 && recording()) Write(EncodeDigest(frames_, StateDigest(*world_)));
  // The player turned recording off on the settings screen: it ends here.
  if (stopWhenOff_ && world_->settings().Get(setting::kRecord) == setting::kOff) {
    log_.Info("recording turned off in the settings");
    Close();
  }
}

void SessionRecorder::Stop(const std::string& why) {
  if (stopped_) return;
  stopped_ = true;
  log_.Warning("recording " + file_.string() + " stops here: " + why);
}

void SessionRecorder::Write(const std::vector<uint8_t>& record) {
  if (!recording()) return;
  // Checked before writing, so the limit falls between records. The limit is 20,971,520 bytes:
  // with 20,971,500 written, a record of 20 bytes still fits and one of 21 ends the recording.
  if (written_ + record.size() > kMaxFileBytes)
    return Stop("it reached " + std::to_string(kMaxFileBytes >> 20) + " MiB");
  ssize_t n = 0;
  do {
    n = ::write(fd_, record.data(), record.size());
  } while (n < 0 && errno == EINTR);
  if (n != static_cast<ssize_t>(record.size())) {
    // A short write leaves part of a record: playback stops at it with its position.
    return Stop(n < 0 ? std::strerror(errno) : "the disk took only part of a record");
  }
  written_ += record.size();
}

}  // namespace ovr::replay
