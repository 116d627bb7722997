// Recordings: a session recorded in process and played back; damaged,
// cut and foreign files; a state that drifts from the recording; the
// replays folder's bounds.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/driver/driver.h"
#include "app/replay/replay_folder.h"
#include "app/replay/session_player.h"
#include "app/replay/session_recorder.h"
#include "app/replay/session_stores.h"
#include "app/replay/state_digest.h"
#include "content/game_scenes.h"
#include "core/progress_reset.h"
#include "platform/log.h"
#include "platform/remote_config.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/world.h"
#include "unit/support/temp_dir.h"

namespace ovr::replay {
namespace {

using Bytes = std::vector<uint8_t>;

// The opening of a new player up to the start screen, a saved key and a
// flush, then a few seconds more: about 1400 frames, 23 digests.
constexpr const char* kScript =
    "tap Splash/TermsPanel/Dialog/Yes\n"
    "until AdCard/Close active true 25\n"
    "tap AdCard/Close\n"
    "until Root/MainMenu active true 5\n"
    "store set replayTestKey 7\n"
    "store flush\n"
    "wait 2\n";

// What a recording run leaves behind: the bytes of its file, and the digest and frame count taken
// from the live session, against which playback is compared.
struct Recorded {
  Bytes bytes;
  uint64_t finalDigest = 0;
  uint64_t frames = 0;
};

struct Options {
  std::string flushFailure;   // every flush fails with this reason
  uint64_t driftAtFrame = 0;  // a saved key changed behind the recording's back after this frame
  bool close = true;          // write the end record
};

// Changes the state without a record of it, as a changed rule of the game would.
class Drift final : public StepObserver {
 public:
  Drift(World& w, SessionRecorder& r, uint64_t at) : world_(w), recorder_(r), at_(at) {}
  // While it is set, this object is the world's step observer in the recorder's place, so it must
  // pass on both calls or the recorder would miss the step.
  void BeforeStep(double s) override { recorder_.BeforeStep(s); }
  void AfterStep() override {
    // With at_ at 130 the key is set in the step where frames() still reads 129. It is set before
    // the recorder's own AfterStep, so whatever that call reads of the state already includes the
    // drift.
    if (recorder_.frames() + 1 == at_) world_.store().SetInt("drift", 1);
    recorder_.AfterStep();
  }

 private:
  World& world_;
  SessionRecorder& recorder_;
  uint64_t at_;
};

// Runs kScript through a driver on a world with a recorder attached, then reads the finished file
// back into memory. The folder is temporary, so the bytes are all that outlives the call.
Recorded Record(const Options& o = {}) {
  test::TempDir dir;
  const auto file = dir / "s.ovrrec";
  Log log;
  log.SetEcho(false);
  auto memory = std::make_unique<MemoryStore>();
  // This has to be done before memory is moved into the recording store below, which leaves this
  // pointer null.
  if (!o.flushFailure.empty()) memory->FailFlushes(o.flushFailure);
  Settings settings;
  FileRemoteConfig config;
  // The header is made from the store before any command runs, so it describes the saved data the
  // session starts with.
  auto made = SessionRecorder::Create(file, MakeHeader(SessionKind::Driver, 1, settings, config, *memory), log);
  EXPECT_TRUE(made) << made.reason();
  std::unique_ptr<SessionRecorder> recorder = std::move(made).value_or(nullptr);
  Recorded out;
  {
    WorldServices services;
    SessionRecorder* r = recorder.get();
    // The callback holds a plain pointer because the recorder stays owned out here; it must
    // therefore outlive the world that owns this store.
    services.store = std::make_unique<RecordingStore>(std::move(memory), [r](const FlushOutcome& f) { r->Flush(f); });
    auto world = std::make_unique<World>(std::move(services));
    RegisterGameScenes(*world);
    recorder->Attach(*world);
    Drift drift(*world, *recorder, o.driftAtFrame);
    if (o.driftAtFrame) world->SetStepObserver(&drift);
    std::istringstream script(kScript);
    std::ostringstream answers;
    driver::Driver d(*world, script, answers);
    d.SetCommandRecorder([r](const std::string& line) { r->Command(line); });
    // With failing flushes the script's own `store flush` fails and ends it.
    EXPECT_EQ(d.Run(), o.flushFailure.empty() ? 0 : driver::kExitFailed) << answers.str();
    // drift is declared after the world and so is destroyed before it. Handing the steps back to
    // the recorder keeps the world from holding the address of a dead observer.
    world->SetStepObserver(recorder.get());
    out.finalDigest = StateDigest(*world);
    out.frames = recorder->frames();
    if (o.close) recorder->Close();
  }
  // The recorder goes only after the world, whose store callback and observer point at it, and
  // before its file is read.
  recorder.reset();
  const std::string text = test::ReadFile(file);
  out.bytes.assign(text.begin(), text.end());
  return out;
}

// After a refusal only error is filled in: status stays -1 and line stays null, so tests look at
// refused first.
struct Played {
  bool refused = false;
  std::string error;
  int status = -1;
  nlohmann::json line;
};

// Separates the two ways a file can fail: refused on opening, before anything plays, or opened and
// then stopped on the way, which status and line report. Warnings are dropped here.
Played Play(Bytes bytes) {
  Played p;
  std::vector<std::string> warnings;
  auto opened = SessionPlayer::FromBytes(std::move(bytes), warnings);
  if (!opened) {
    p.refused = true;
    p.error = opened.reason();
    return p;
  }
  std::unique_ptr<SessionPlayer> player = std::move(opened).value();
  player->Start();
  player->PlayToEnd();
  p.status = player->status();
  p.line = nlohmann::json::parse(player->ResultLine());
  return p;
}

// The one recording most cases start from.
const Recorded& Session() {
  // Recorded on first use and then shared, as a run takes about 1400 frames. Tests that damage it
  // must work on a copy.
  static const Recorded r = Record();
  return r;
}

TEST(Replay, APlayedBackSessionEndsWithTheSameFramesAndDigest) {
  const Recorded& r = Session();
  // Guards the test itself: a script that ended early could still replay equal while comparing
  // hardly any digests.
  ASSERT_GT(r.frames, 10 * kDigestFrames);
  const Played p = Play(r.bytes);
  ASSERT_FALSE(p.refused) << p.error;
  EXPECT_EQ(p.status, kPlayed) << p.line.dump();
  EXPECT_EQ(p.line["frames"], r.frames);
  EXPECT_EQ(p.line["digest"], DigestText(r.finalDigest));
  EXPECT_EQ(p.line["complete"], true);
  EXPECT_FALSE(p.line.contains("unexpectedFlushes"));
}

TEST(Replay, FailedFlushesReplayWithTheirOutcome) {
  // The save notice shows in the session; in playback only the recorded
  // failure shows it, and the digests (which read its label) agree.
  const Recorded r = Record({.flushFailure = "the disk is full"});
  const Played p = Play(r.bytes);
  EXPECT_EQ(p.status, kPlayed) << p.line.dump();
  EXPECT_EQ(p.line["digest"], DigestText(r.finalDigest));
}

TEST(Replay, AStateThatDriftsFromTheRecordingStopsAtTheFirstDifferingDigest) {
  // The stop is expected at the third digest, so frame 130 must lie between the second and the
  // third. A new kDigestFrames has to keep 130 between 2 and 3 times its value.
  const Recorded r = Record({.flushFailure = {}, .driftAtFrame = 130});
  const Played p = Play(r.bytes);
  EXPECT_EQ(p.status, kStopped);
  EXPECT_EQ(p.line["frame"], 3 * kDigestFrames) << p.line.dump();
  EXPECT_EQ(p.line["frames"], 3 * kDigestFrames) << "it never plays on";
  EXPECT_NE(p.line["error"].get<std::string>().find("differs"), std::string::npos);
}

// Offsets of the records of a sound file, header first.
std::vector<uint64_t> RecordOffsets(const Bytes& b) {
  const ParsedFile f = ParseFile(b);
  // The parser puts the session header in its own field and not among the records, so its offset,
  // right behind the file header, is added by hand. In a closed recording the last entry is the
  // end record.
  std::vector<uint64_t> out{kFileHeaderBytes};
  for (const RawRecord& r : f.records) out.push_back(r.offset);
  return out;
}

TEST(Replay, CutRecordingsAreRefusedOrStopAtTheirPosition) {
  const Bytes& whole = Session().bytes;
  const std::vector<uint64_t> at = RecordOffsets(whole);
  ASSERT_GT(at.size(), 100u);
  struct Case {
    const char* what;
    uint64_t cut;
    bool refused;
    int status;
    int64_t offset;  // of the fault reported; -1: none
  };
  // With over 100 records the middle one is neither the session header nor the end record.
  const uint64_t mid = at[at.size() / 2];
  const Case cases[] = {
      {"empty", 0, true, 0, -1},
      {"inside the magic", 5, true, 0, -1},
      {"inside the format version", 9, true, 0, -1},
      {"no session header", kFileHeaderBytes, true, 0, -1},
      {"inside the session header", at[0] + 3, true, 0, -1},
      {"inside a record", mid + 2, false, kStopped, static_cast<int64_t>(mid)},
      {"one byte short of the end", whole.size() - 1, false, kStopped, static_cast<int64_t>(at.back())},
      {"at a record's start (as a crash leaves it)", mid, false, kPlayed, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Played p = Play(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(c.cut)));
    EXPECT_EQ(p.refused, c.refused) << p.error;
    if (c.refused) {
      EXPECT_FALSE(p.error.empty());
      // Nothing was played, so there is no status or result line to check.
      continue;
    }
    EXPECT_EQ(p.status, c.status) << p.line.dump();
    // This holds even for the cut at a record's start: the records left are whole and play as
    // kPlayed, but the end record that marks a finished session is gone.
    EXPECT_EQ(p.line["complete"], false);
    if (c.offset >= 0) {
      EXPECT_EQ(p.line["offset"], c.offset) << p.line.dump();
    } else {
      EXPECT_EQ(p.line["endsAt"], c.cut);
    }
  }
}

TEST(Replay, AFlippedByteIsRefusedOrStopsAtItsRecord) {
  const Bytes& whole = Session().bytes;
  const std::vector<uint64_t> at = RecordOffsets(whole);
  const uint64_t mid = at[at.size() / 2];
  // A record ends with its CRC, so the byte before the next record's start is the last CRC byte of
  // the middle one.
  const uint64_t next = at[at.size() / 2 + 1];
  struct Case {
    const char* what;
    uint64_t byte;
    bool refused;
    uint64_t record;  // where playback stops
  };
  const Case cases[] = {
      {"the magic", 0, true, 0},
      {"the format version", 8, true, 0},
      {"the session header's type", at[0], true, 0},
      {"the session header's payload", at[0] + 6, true, 0},
      {"a record's type", mid, false, mid},
      {"a record's length", mid + 1, false, mid},
      {"a record's payload", mid + 2, false, mid},
      {"a record's CRC", next - 1, false, mid},
      {"the end record", at.back() + 3, false, at.back()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes b = whole;
    // Flipping one bit always changes the byte, where writing a fixed value might find it there
    // already. A CRC-32 catches any single flipped bit in what it covers.
    b[c.byte] ^= 0x10;
    const Played p = Play(b);
    EXPECT_EQ(p.refused, c.refused) << p.error;
    if (c.refused) continue;
    EXPECT_EQ(p.status, kStopped) << p.line.dump();
    EXPECT_EQ(p.line["offset"], c.record) << p.line.dump();
    EXPECT_EQ(p.line["complete"], false);
  }
}

// Puts a sound magic and format version in front, so hand-made records get past those checks and
// are judged themselves.
Bytes WithFileHeader(Bytes rest) {
  Bytes b = FileHeaderBytes();
  b.insert(b.end(), rest.begin(), rest.end());
  return b;
}

TEST(Replay, ForeignOrImpossibleFilesAreRefusedWithAReason) {
  // A session header whose record claims 2^40 bytes, and one whose sound CRC
  // covers a count of 2^40 saved keys: neither reserves anything.
  Bytes hugeRecord = WithFileHeader({1, 0x80, 0x80, 0x80, 0x80, 0x80, 0x20, 0, 0, 0, 0});
  Bytes hugeCount;
  {
    SessionHeader h;
    h.gameVersion = "x";
    Bytes rec = EncodeHeader(h);
    // Payload: "x", "", kind, seed, 0 settings, config, health, reason, then the key count.
    const std::size_t countAt = 2 + 10;  // after the record's type and length
    // This header has no saved keys, so its count is a 0 byte here. The offset is counted by hand
    // and must follow any change to the fields before it.
    ASSERT_EQ(rec[countAt], 0);
    // Drops the type and length bytes in front and the four CRC bytes behind. Positions in the
    // payload are therefore 2 less than in the record: countAt 12 becomes 10.
    Bytes payload(rec.begin() + 2, rec.end() - 4);
    payload.erase(payload.begin() + static_cast<std::ptrdiff_t>(countAt - 2));
    // Seven bits a byte, lowest first, with the high bit set while more follow: five bytes of 0x80
    // give 35 zero bits and 0x20 adds 2^5 above them, so 2^35 * 2^5 = 2^40.
    const Bytes count{0x80, 0x80, 0x80, 0x80, 0x80, 0x20};
    payload.insert(payload.begin() + static_cast<std::ptrdiff_t>(countAt - 2), count.begin(), count.end());
    // One length byte is enough only while the payload stays under 128 bytes; beyond that the
    // length would need a second one.
    Bytes framed{1, static_cast<uint8_t>(payload.size())};
    framed.insert(framed.end(), payload.begin(), payload.end());
    // The CRC covers type, length and payload, and is made anew so that the record passes that
    // check and the refusal has to come from the count. It is stored lowest byte first.
    const uint32_t crc = Crc32(framed);
    for (int i = 0; i < 4; ++i) framed.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    hugeCount = WithFileHeader(framed);
  }
  Bytes otherVersion = Session().bytes;
  // Byte 8 is where the format version starts. The rest of the file stays sound, so nothing but
  // the version can cause the refusal.
  otherVersion[8] = 2;
  const std::string text = "tap Root/MainMenu/Play\n";
  struct Case {
    const char* what;
    Bytes bytes;
    const char* says;
  };
  const Case cases[] = {
      {"empty", {}, "empty"},
      {"a script", Bytes(text.begin(), text.end()), "not an Oven Rush recording"},
      {"a PNG", {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13}, "not an Oven Rush recording"},
      {"another format version", otherVersion, "format 2"},
      {"a record of 2^40 bytes", hugeRecord, "claims 1099511627776 bytes"},
      {"2^40 saved keys", hugeCount, "session header is damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Played p = Play(c.bytes);
    EXPECT_TRUE(p.refused);
    EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
  }
}

TEST(Replay, AnotherGameVersionIsRefusedAnotherBuildPlaysWithAWarning) {
  // Encodes the header again with one change and its own fresh CRC, then appends the original
  // records untouched. The change is thus read as a real header value and not as damage.
  auto rewrite = [](auto change) {
    const ParsedFile f = ParseFile(Session().bytes);
    SessionHeader h = f.header;
    change(h);
    Bytes b = WithFileHeader(EncodeHeader(h));
    const Bytes& whole = Session().bytes;
    b.insert(b.end(), whole.begin() + static_cast<std::ptrdiff_t>(f.records.front().offset), whole.end());
    return b;
  };
  std::vector<std::string> warnings;
  const auto refused = SessionPlayer::FromBytes(rewrite([](SessionHeader& h) { h.gameVersion = "9.9.9"; }), warnings);
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.reason().find("9.9.9"), std::string::npos) << refused.reason();

  auto opened = SessionPlayer::FromBytes(rewrite([](SessionHeader& h) { h.buildId = "feed"; }), warnings);
  ASSERT_TRUE(opened) << opened.reason();
  std::unique_ptr<SessionPlayer> player = std::move(opened).value();
  // Both calls share this list, so a size of 1 also shows that the refused file added no warning.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("feed"), std::string::npos);
  player->Start();
  player->PlayToEnd();
  EXPECT_EQ(player->status(), kPlayed) << "the digests decide";
}

TEST(ReplayFolder, KeepsTheLastSessionsWithinTheirCountAndSize) {
  test::TempDir dir;
  // The times are a minute apart, so a higher i means a newer recording. Resizing gives each file
  // its size without writing that much data.
  auto make = [&](int i, uintmax_t bytes) {
    const auto p = NewRecordingPath(dir.path(), 1'800'000'000 + i * 60, 100);
    test::WriteFile(p, "");
    std::filesystem::resize_file(p, bytes);
    return p;
  };
  std::vector<std::filesystem::path> files;
  for (int i = 0; i < 25; ++i) files.push_back(make(i, 1000));
  test::WriteFile(dir / "notes.txt", "not a recording");
  // Of 25 recordings the five oldest go and 20 stay. At 25,000 bytes in all the size bound plays
  // no part, so this checks the count alone.
  EXPECT_EQ(PruneRecordings(dir.path(), kKeptSessions, kMaxFileBytes, files.back()),
            std::vector<std::filesystem::path>(files.begin(), files.begin() + 5));
  EXPECT_TRUE(std::filesystem::exists(dir / "notes.txt"));

  // Three of 8 MiB: the oldest goes; the current one stays whatever its size.
  for (const auto& f : files) std::filesystem::remove(f);
  const auto a = make(0, 8u << 20), b = make(1, 8u << 20), c = make(2, 8u << 20);
  // The three make 24 MiB, which is over the bound, while the 16 MiB left without the oldest is
  // within it, so one removal is enough.
  EXPECT_EQ(PruneRecordings(dir.path(), kKeptSessions, kMaxFileBytes, c), std::vector<std::filesystem::path>{a});
  const auto big = make(3, 30u << 20);
  // At 30 MiB the current file breaks the bound by itself. The older two still go, oldest first,
  // and it alone is spared.
  EXPECT_EQ(PruneRecordings(dir.path(), kKeptSessions, kMaxFileBytes, big), (std::vector<std::filesystem::path>{b, c}));
  EXPECT_TRUE(std::filesystem::exists(big));
}

}  // namespace
}  // namespace ovr::replay

namespace ovr::replay {
namespace {

TEST(ReplayFolder, ResetProgressRemovesRecordingsAndReportsOnly) {
  test::TempDir dir;
  std::filesystem::create_directories(dir / "replays");
  std::filesystem::create_directories(dir / "crashes");
  const std::vector<std::string> gone = {"replays/session-20270101-120000-1.ovrrec", "crashes/crash-20270101-1.txt",
                                         "crashes/new-crash-20270101-2.txt"};
  const std::vector<std::string> kept = {"replays/notes.txt", "crashes/readme", "ovenrush.log"};
  for (const auto& f : gone) test::WriteFile(dir / f, "x");
  for (const auto& f : kept) test::WriteFile(dir / f, "x");
  // The link is named like a recording but leads to the log, which is in the kept list, so
  // following it would show up there.
  std::filesystem::create_symlink(dir / "ovenrush.log", dir / "replays/session-link.ovrrec");
  WorldServices services;
  // Reset finds the replays and crashes folders through the world's data folder, so this is set
  // before the services are moved into it.
  services.dataDir = dir.path();
  World world(std::move(services));
  ResetProgress(world);
  for (const auto& f : gone) EXPECT_FALSE(std::filesystem::exists(dir / f)) << f;
  for (const auto& f : kept) EXPECT_TRUE(std::filesystem::exists(dir / f)) << f;
  // exists() follows links and would only speak for the log, so is_symlink is used to show that
  // the link itself is still there.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "replays/session-link.ovrrec")) << "a link is not followed";
}

}  // namespace
}  // namespace ovr::replay
