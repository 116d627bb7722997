// Mutation fuzzing of the recording reader and of playback, meant to run
// under the sanitizers: a real recording (made here) and a few small files
// are mutated (flipped bits, cut, grown, spliced, huge lengths, and payloads
// changed with their CRC made right again so that the decoders and the
// player see them), then parsed and played for a few hundred frames. A fault
// is the sanitizers' to report; the program only counts what it saw.
//
// Usage: fuzz_replay_reader [--seconds S | --iterations N] [--seed N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/driver/driver.h"
#include "app/replay/build_id.h"
#include "app/replay/replay_format.h"
#include "app/replay/session_player.h"
#include "app/replay/session_recorder.h"
#include "app/replay/session_stores.h"
#include "content/game_scenes.h"
#include "platform/log.h"
#include "platform/remote_config.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/world.h"
#include "unit/support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;
using namespace ovr;
using namespace ovr::replay;

// The new player's opening up to the start screen, a click, the back key and a flush.
constexpr const char* kLongScript =
    "tap Splash/TermsPanel/Dialog/Yes\nuntil AdCard/Close active true 25\ntap AdCard/Close\n"
    "until Root/MainMenu active true 5\nclick 960 540\nback\nwait 1\nstore set k 3\nstore flush\nwait 1\n";
// Half a second with a tap: short enough to play to its end within the frames allowed.
constexpr const char* kShortScript = "wait 0.25\ntap Splash/TermsPanel/Dialog/Yes\nwait 0.25\n";

Bytes RecordSeed(const char* lines) {
  test::TempDir dir;
  const auto file = dir / "seed.ovrrec";
  Log log;
  log.SetEcho(false);
  auto memory = std::make_unique<MemoryStore>();
  Settings settings;
  FileRemoteConfig config;
  auto made = SessionRecorder::Create(file, MakeHeader(SessionKind::Driver, 7, settings, config, *memory), log);
  if (!made) {
    std::fprintf(stderr, "cannot record the seed: %s\n", made.reason().c_str());
    std::exit(2);
  }
  std::unique_ptr<SessionRecorder> recorder = std::move(made).value();
  {
    WorldServices services;
    SessionRecorder* r = recorder.get();
    services.store = std::make_unique<RecordingStore>(std::move(memory), [r](const FlushOutcome& f) { r->Flush(f); });
    World world(std::move(services));
    RegisterGameScenes(world);
    recorder->Attach(world);
    std::istringstream script(lines);
    std::ostringstream answers;
    driver::Driver d(world, script, answers);
    d.SetCommandRecorder([r](const std::string& line) { r->Command(line); });
    d.Run();
    recorder->Close();
  }
  const std::string text = test::ReadFile(file);
  return Bytes(text.begin(), text.end());
}

void FixCrc(Bytes& b, const RawRecord& r) {
  const std::size_t end = static_cast<std::size_t>(r.payload.data() - b.data()) + r.payload.size();
  const uint32_t crc = Crc32(std::span<const uint8_t>(b.data() + r.offset, end - r.offset));
  for (int i = 0; i < 4; ++i) b[end + static_cast<std::size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
}

class Mutator {
 public:
  explicit Mutator(uint64_t seed) : rng_(seed) {}
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

  void Mutate(Bytes& b) {
    const int rounds = 1 + static_cast<int>(Below(6));
    for (int i = 0; i < rounds; ++i) {
      switch (Below(8)) {
        case 0:  // flip a bit
          if (!b.empty()) b[Below(b.size())] ^= static_cast<uint8_t>(1u << Below(8));
          break;
        case 1:  // an interesting byte
          if (!b.empty()) b[Below(b.size())] = kInteresting[Below(std::size(kInteresting))];
          break;
        case 2:  // cut
          b.resize(Below(b.size() + 1));
          break;
        case 3: {  // insert random bytes
          Bytes ins(1 + Below(16));
          for (auto& c : ins) c = static_cast<uint8_t>(Below(256));
          b.insert(b.begin() + static_cast<std::ptrdiff_t>(Below(b.size() + 1)), ins.begin(), ins.end());
          break;
        }
        case 4: {  // duplicate a range
          if (b.size() < 2) break;
          const std::size_t from = Below(b.size()), n = 1 + Below(std::min<std::size_t>(64, b.size() - from));
          Bytes part(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + n));
          b.insert(b.begin() + static_cast<std::ptrdiff_t>(Below(b.size() + 1)), part.begin(), part.end());
          break;
        }
        default: {  // change a record's payload and make its CRC right again
          const ParsedFile f = ParseFile(b);
          std::vector<RawRecord> recs = f.records;
          if (f.read || !recs.empty()) {
            if (recs.empty()) break;
            const RawRecord& r = recs[Below(recs.size())];
            if (r.payload.empty()) break;
            const std::size_t at = static_cast<std::size_t>(r.payload.data() - b.data()) + Below(r.payload.size());
            b[at] = Below(2) ? kInteresting[Below(std::size(kInteresting))] : static_cast<uint8_t>(Below(256));
            FixCrc(b, r);
          }
          break;
        }
      }
    }
  }

 private:
  static constexpr uint8_t kInteresting[] = {0, 1, 0x7f, 0x80, 0xff, 0xfe, 0x20, 0x3f, 0x40};
  std::mt19937_64 rng_;
};

}  // namespace

int main(int argc, char** argv) {
  double seconds = 0;
  long iterations = 200;
  uint64_t seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seconds") == 0) {
      seconds = std::atof(argv[i + 1]);
      iterations = -1;
    } else if (std::strcmp(argv[i], "--iterations") == 0) {
      iterations = std::atol(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--seed") == 0) {
      seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
  }
  std::vector<Bytes> corpus{RecordSeed(kLongScript), RecordSeed(kShortScript)};
  {
    SessionHeader h;
    h.gameVersion = GameVersion();
    Bytes small = FileHeaderBytes();
    const Bytes head = EncodeHeader(h);
    small.insert(small.end(), head.begin(), head.end());
    for (const Bytes& r : {EncodeStep(1.0 / 60), EncodeInput(1, {}), EncodeCommand(1, "tap Root/MainMenu/Play"),
                           EncodeFlush(1, {}), EncodeDigest(1, 42), EncodeEnd(1, 42)})
      small.insert(small.end(), r.begin(), r.end());
    corpus.push_back(small);
    corpus.push_back(FileHeaderBytes());
  }
  Mutator m(seed);
  const auto start = std::chrono::steady_clock::now();
  long runs = 0, refused = 0, played = 0, stopped = 0, complete = 0;
  while (iterations < 0 ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < seconds
                        : runs < iterations) {
    Bytes b = corpus[m.Below(corpus.size())];
    m.Mutate(b);
    ++runs;
    std::vector<std::string> warnings;
    std::unique_ptr<SessionPlayer> player = SessionPlayer::FromBytes(b, warnings).value_or(nullptr);
    if (!player) {
      ++refused;
      continue;
    }
    player->Start();
    player->PlayFrames(400);
    (void)player->ResultLine();
    ++played;
    if (player->status() == kStopped) ++stopped;
    if (player->complete()) ++complete;
  }
  std::printf("{\"runs\":%ld,\"refused\":%ld,\"played\":%ld,\"stopped\":%ld,\"complete\":%ld,\"seed\":%llu}\n", runs,
              refused, played, stopped, complete, static_cast<unsigned long long>(seed));
  return 0;
}
