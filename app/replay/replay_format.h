#pragma once
// The recording file, byte by byte:
//   1. the file header: the magic "OVRREPLY" and the format version (u16, little-endian);
//   2. records, each: type (u8), payload length (LEB128 varint), payload,
//      CRC-32 (IEEE, u32 little-endian) over type, length and payload.
// The first record is the session header (RecordType::Header); the rest come
// in the order things happened. Numbers inside payloads are varints (signed
// ones zigzag-encoded), floats and doubles their IEEE bits little-endian,
// strings a varint length and their bytes.
//
// Each record is whole or absent: the writer hands one record to one write(2)
// on a file opened with O_APPEND, so a session that ends in a crash leaves a
// recording that ends at its last whole record.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/outcome.h"
#include "platform/store.h"

namespace ovr::replay {

inline constexpr char kMagic[8] = {'O', 'V', 'R', 'R', 'E', 'P', 'L', 'Y'};
inline constexpr uint16_t kFormatVersion = 1;
inline constexpr std::size_t kFileHeaderBytes = sizeof(kMagic) + 2;
// No record of ours comes near this; a length beyond it is damage.
inline constexpr uint64_t kMaxRecordBytes = 16u << 20;
// A digest of the state is recorded after every kDigestFrames steps.
inline constexpr uint64_t kDigestFrames = 60;

enum class RecordType : uint8_t {
  Header = 1,   // SessionHeader
  Step = 2,     // one frame step of the world: its length in real seconds
  Input = 3,    // InputEvent of the window (pointer, key, focus, size)
  Command = 4,  // a state-changing driver command line, or an autoplay tap
  Flush = 5,    // how a flush of the saved store went
  Digest = 6,   // the state's digest after a step
  End = 7,      // the session closed: frames and the final digest
};

// How the session was driven, so playback makes the same kind of world.
enum class SessionKind : uint8_t { Window = 1, Driver = 2, Autoplay = 3 };

struct SessionHeader {
  std::string gameVersion;
  std::string buildId;
  SessionKind kind = SessionKind::Window;
  uint64_t seed = 1;
  std::vector<std::pair<std::string, std::string>> settings;  // every setting as it was at the start
  bool configReady = false;                                   // the remote configuration was initialised
  std::optional<std::string> adIds;                           // its ad-unit document
  bool storeSaving = true;                                    // the store's health at the start
  bool storeThisRun = false;
  std::string storeReason;
  std::vector<std::pair<std::string, int32_t>> progress;  // the saved keys at the start
  int32_t windowW = 0, windowH = 0;                       // --windowed WxH (0: not given)
  std::string launchMessage;                              // what the launch told the player on screen
};

enum class InputKind : uint8_t {
  Press = 1,    // pointer down at x, y (design coordinates)
  Move = 2,     // pointer moved to x, y
  Release = 3,  // pointer up at x, y
  Cancel = 4,   // the press abandoned (focus lost)
  Key = 5,      // a key pressed: `key` is its name ("Escape", "M")
  Focus = 6,    // the window gained (focused) or lost focus
  Size = 7,     // the window's new size in pixels (w, h)
};

struct InputEvent {
  InputKind kind = InputKind::Press;
  float x = 0, y = 0;
  std::string key;
  bool focused = true;
  int32_t w = 0, h = 0;
  bool operator==(const InputEvent&) const = default;
};

// A flush as the session saw it: how it went and the store's health right
// after it.
struct FlushOutcome {
  Outcome flushed;
  StoreHealth health;
  bool operator==(const FlushOutcome&) const = default;
};

// An outcome as a record writes it down: ok, or failed with the reason.
inline Outcome RecordedOutcome(bool ok, std::string reason) {
  return ok ? Outcome() : Outcome(Failure(std::move(reason)));
}

// One record as read: where it starts, its type and its payload.
struct RawRecord {
  uint64_t offset = 0;
  RecordType type = RecordType::Header;
  std::span<const uint8_t> payload;
};

// --- writing: each returns the whole record, ready for one write(2)
std::vector<uint8_t> FileHeaderBytes();
std::vector<uint8_t> EncodeHeader(const SessionHeader& h);
std::vector<uint8_t> EncodeStep(double realSeconds);
std::vector<uint8_t> EncodeInput(uint64_t frame, const InputEvent& e);
std::vector<uint8_t> EncodeCommand(uint64_t frame, std::string_view text);
std::vector<uint8_t> EncodeFlush(uint64_t frame, const FlushOutcome& f);
std::vector<uint8_t> EncodeDigest(uint64_t frame, uint64_t digest);
std::vector<uint8_t> EncodeEnd(uint64_t frames, uint64_t digest);

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc = 0);

// --- reading
// Splits a whole file into records. Reading stops at the first fault: the
// records before it are kept, and `read` fails with what is wrong, where
// (`errorOffset`). `refused` is set when the fault leaves nothing to play (not
// a recording, another format version, a damaged session header).
struct ParsedFile {
  uint16_t formatVersion = 0;
  SessionHeader header;
  std::vector<RawRecord> records;  // after the session header
  Outcome read;                    // ok: the file is sound to its end
  uint64_t errorOffset = 0;
  bool refused = false;
};
ParsedFile ParseFile(std::span<const uint8_t> bytes);

// The payloads of the records after the header; false for a payload that
// does not hold what its type says (damage the CRC did not catch).
bool DecodeStep(std::span<const uint8_t> p, double& realSeconds);
bool DecodeInput(std::span<const uint8_t> p, uint64_t& frame, InputEvent& e);
bool DecodeCommand(std::span<const uint8_t> p, uint64_t& frame, std::string& text);
bool DecodeFlush(std::span<const uint8_t> p, uint64_t& frame, FlushOutcome& f);
bool DecodeDigest(std::span<const uint8_t> p, uint64_t& frame, uint64_t& digest);
bool DecodeEnd(std::span<const uint8_t> p, uint64_t& frames, uint64_t& digest);
bool DecodeHeader(std::span<const uint8_t> p, SessionHeader& h);

}  // namespace ovr::replay
