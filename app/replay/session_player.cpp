/*
 * Rebuilds a recorded session and runs its records against a fresh world. Open reads the file and
 * hands the bytes to FromBytes, which parses them and refuses another game version; Start must
 * then make the world before anything is played. PlayFrames and PlayToEnd both go through Advance,
 * which hands the record at next_ to Process. Process drives the world, the input and the driver,
 * and queues flush outcomes in store_ ahead of the calls that use them up. Once over_ is set
 * nothing more is played, and ResultLine reports how it ended.
 */
#include "app/replay/session_player.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/driver/command_error.h"
#include "app/driver/driver.h"
#include "app/game_window_hooks.h"
#include "app/replay/build_id.h"
#include "app/replay/session_input.h"
#include "app/replay/session_stores.h"
#include "app/replay/state_digest.h"
#include "content/game_scenes.h"
#include "core/save_notice.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/remote_config.h"
#include "platform/settings.h"
#include "platform/url_opener.h"
#include "platform/world.h"

namespace ovr::replay {

namespace {

// Far beyond any recording the game keeps (kMaxFileBytes).
constexpr std::uintmax_t kMaxReadBytes = 1ull << 30;

// The remote configuration as the session saw it.
class RecordedConfig final : public RemoteConfig {
 public:
  explicit RecordedConfig(const SessionHeader& h) : ready_(h.configReady), adIds_(h.adIds) {}
  bool initialized() const override { return ready_; }
  std::optional<std::string> GetString(std::string_view key) const override {
    // A configuration that was not ready answers as if the key were absent, as does a key the
    // header does not carry.
    if (!ready_ || key != "AdIds") return std::nullopt;
    return adIds_;
  }

 private:
  bool ready_;
  std::optional<std::string> adIds_;
};

}  // namespace

Result<std::unique_ptr<SessionPlayer>> SessionPlayer::Open(const std::filesystem::path& file,
                                                           std::vector<std::string>& warnings) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    return Failure("cannot read recording '" + file.string() +
                   "': " + (std::filesystem::exists(file, ec) ? "not a regular file" : "no such file"));
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // The size is checked before the buffer is allocated from it. On an error file_size returns the
  // largest uintmax_t, so ec also chooses the message.
  if (ec || size > kMaxReadBytes) {
    return Failure("cannot read recording '" + file.string() + "': " + (ec ? ec.message() : "larger than 1 GiB"));
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
  // The read must fill the whole buffer: a file that shrank after its size was taken fails here
  // instead of being parsed with zeros at its end.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    return Failure("cannot read recording '" + file.string() + "'");
  }
  return FromBytes(std::move(bytes), warnings);
}

Result<std::unique_ptr<SessionPlayer>> SessionPlayer::FromBytes(std::vector<uint8_t> bytes,
                                                                std::vector<std::string>& warnings) {
  std::unique_ptr<SessionPlayer> p(new SessionPlayer());
  p->bytes_ = std::move(bytes);
  // Parsed from the member, not the argument, so the bytes live as long as the records found in
  // them.
  p->parsed_ = ParseFile(p->bytes_);
  const ParsedFile& f = p->parsed_;
  if (f.refused) return Failure("cannot play this recording: " + f.read.reason());
  if (f.header.gameVersion != GameVersion()) {
    return Failure("cannot play this recording: it was made by Oven Rush " + f.header.gameVersion + ", this is " +
                   GameVersion());
  }
  if (f.header.buildId != BuildId())
    warnings.push_back("the recording was made by build " + f.header.buildId + ", this is build " + BuildId() +
                       ": playing on, the digests decide");
  return p;
}

// The driver and the input were built on *world_, so both go before it. store_ points into the
// world and is not deleted here.
SessionPlayer::~SessionPlayer() {
  driver_.reset();
  input_.reset();
  world_.reset();
}

void SessionPlayer::Start(std::unique_ptr<AudioBackend> audio) {
  const SessionHeader& h = parsed_.header;
  WorldServices services;
  services.log = std::make_unique<Log>();
  services.log->SetEcho(false);  // the session's own lines were its log's
  auto store = std::make_unique<PlaybackStore>(h);
  // The plain pointer is taken before ownership moves on, because flush outcomes are still queued
  // through it during playback.
  store_ = store.get();
  services.store = std::move(store);
  services.random = std::make_unique<Random>(h.seed);
  services.settings = std::make_unique<Settings>();
  for (const auto& [key, value] : h.settings) {
    if (const Outcome set = services.settings->Set(key, value); !set)
      services.log->Warning("recorded setting " + key + ": " + set.reason());
  }
  services.remoteConfig = std::make_unique<RecordedConfig>(h);
  // Playback never opens an address: it records them, as headless runs do.
  services.urls = std::make_unique<RecordingUrlOpener>(services.log.get());
  services.audio = audio ? std::move(audio) : std::make_unique<NullAudioBackend>();
  // Flushes made while the world is made come first.
  for (std::size_t i = 0; i < parsed_.records.size() && parsed_.records[i].type == RecordType::Flush; ++i) {
    uint64_t frame = 0;
    FlushOutcome f;
    // A flush that doesn't decode is left out here; Process comes to the same record later and
    // stops there as damaged.
    if (DecodeFlush(parsed_.records[i].payload, frame, f)) store_->QueueFlush(f);
  }
  world_ = std::make_unique<World>(std::move(services));
  RegisterGameScenes(*world_);
  SaveNotice::SetLaunchMessage(h.launchMessage);
  const WindowHooks hooks = GameWindowHooks();
  input_ = std::make_unique<SessionInput>(*world_, InputHooks{hooks.onToggleMute, hooks.onFocusChanged});
  // Recorded commands reach the driver through RunRecorded, so its script is empty and its answers
  // go unread. Both streams are static and so outlive the driver.
  static std::istringstream noScript;
  static std::ostringstream noAnswers;
  driver_ = std::make_unique<driver::Driver>(*world_, noScript, noAnswers);
  // What a driver run settles before its first command.
  if (h.kind == SessionKind::Driver) world_->Settle();
}

// Queues the unbroken run of flush records after `index`, which are the flushes that record
// caused. With Step, Flush, Flush, Input, processing the Step queues two outcomes and the scan
// ends at the Input.
void SessionPlayer::QueueFlushesAfter(std::size_t index) {
  const auto& recs = parsed_.records;
  for (std::size_t j = index + 1; j < recs.size() && recs[j].type == RecordType::Flush; ++j) {
    uint64_t frame = 0;
    FlushOutcome f;
    if (DecodeFlush(recs[j].payload, frame, f)) store_->QueueFlush(f);
  }
}

// whereKey becomes a key of the result line and is kept as a bare pointer, so it must outlive the
// player; the callers pass string literals.
void SessionPlayer::Stop(std::string error, const char* whereKey, uint64_t where) {
  over_ = true;
  status_ = kStopped;
  error_ = std::move(error);
  whereKey_ = whereKey;
  where_ = where;
}

void SessionPlayer::Process(const RawRecord& r, std::size_t index) {
  auto damaged = [&] { Stop("the record at byte " + std::to_string(r.offset) + " is damaged", "offset", r.offset); };
  uint64_t frame = 0;
  switch (r.type) {
    case RecordType::Step: {
      double seconds = 0;
      if (!DecodeStep(r.payload, seconds)) return damaged();
      // Has to come before the step: a flush made inside it takes its answer from the queue at
      // once.
      QueueFlushesAfter(index);
      world_->Step(seconds);
      ++frames_;
      return;
    }
    case RecordType::Input: {
      InputEvent e;
      // The frame stamped on a record must equal the steps played so far: an input stamped 12 is
      // accepted only while frames_ is 12. A mismatch counts as damage.
      if (!DecodeInput(r.payload, frame, e) || frame != frames_) return damaged();
      QueueFlushesAfter(index);
      input_->Apply(e);
      return;
    }
    case RecordType::Command: {
      std::string text;
      if (!DecodeCommand(r.payload, frame, text) || frame != frames_) return damaged();
      QueueFlushesAfter(index);
      // A command that failed in the session ended it; it fails here the same way.
      std::ignore = driver_->RunRecorded(text);
      return;
    }
    case RecordType::Flush: {
      FlushOutcome f;
      if (!DecodeFlush(r.payload, frame, f)) return damaged();
      return;  // queued before the record that made it ran
    }
    case RecordType::Digest:
    case RecordType::End: {
      uint64_t digest = 0;
      if (!DecodeDigest(r.payload, frame, digest) || frame != frames_) return damaged();
      const uint64_t now = StateDigest(*world_);
      if (now != digest)
        return Stop("the state differs from the recording at frame " + std::to_string(frame) + " (recorded " +
                        DigestText(digest) + ", played " + DigestText(now) + ")",
                    "frame", frame);
      // Reached only when the digest matched, so complete_ also means that the final state agreed.
      // Records after the end record are not played.
      if (r.type == RecordType::End) {
        complete_ = true;
        over_ = true;
      }
      return;
    }
    case RecordType::Header:
      return damaged();
  }
}

// Plays one step together with what surrounds it, up to the next step. With Input, Step, Digest,
// Step, the first call takes three records and leaves next_ on the second Step, so a digest is
// checked in the same call as its step. The call that uses up the last record returns false even
// if it played a frame.
bool SessionPlayer::Advance() {
  if (over_) return false;
  const auto& recs = parsed_.records;
  bool stepped = false;
  while (next_ < recs.size() && !over_) {
    const RawRecord& r = recs[next_];
    if (r.type == RecordType::Step && stepped) return true;
    Process(r, next_);
    ++next_;
    if (r.type == RecordType::Step) stepped = true;
  }
  if (!over_) Finish();
  return !over_;
}

void SessionPlayer::Finish() {
  over_ = true;
  // Without an end record, a parse error becomes the reason for stopping; if there was none, the
  // status stays kPlayed while complete_ stays false.
  if (!parsed_.read) Stop(parsed_.read.reason(), "offset", parsed_.errorOffset);
}

bool SessionPlayer::PlayFrames(int frames) {
  if (over_) return false;
  for (int i = 0; i < frames; ++i)
    if (!Advance()) return false;
  return !over_;
}

void SessionPlayer::PlayToEnd() {
  while (Advance()) {
  }
}

std::string SessionPlayer::ResultLine() const {
  driver::Json line{{"ok", status_ == kPlayed}, {"frames", frames_}};
  if (world_) line["digest"] = DigestText(StateDigest(*world_));
  line["complete"] = complete_;
  if (!error_.empty()) {
    line["error"] = error_;
    if (whereKey_) line[whereKey_] = where_;
  } else if (!complete_) {
    // A session that ended without its end record: a crash, or a cut file.
    line["endsAt"] = bytes_.size();
  }
  if (store_ && store_->unexpectedFlushes() > 0) line["unexpectedFlushes"] = store_->unexpectedFlushes();
  // The replace handler puts a substitute character for invalid UTF-8, where the default one would
  // throw; error text can hold bytes from the recording.
  return line.dump(-1, ' ', false, driver::Json::error_handler_t::replace);
}

}  // namespace ovr::replay
