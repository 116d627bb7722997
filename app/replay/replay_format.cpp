/*
 * Writes and reads the records of a session recording. On the way out, an encoder fills an Out
 * with its fields and Frame wraps them with type, length and CRC. On the way in, ParseFile checks
 * that framing, decodes the session header and hands the other payloads on undecoded for the
 * matching decoders. Payload fields carry no tags, so an encoder and its decoder must go through
 * the same fields in the same order. In remembers a failed read, which lets a decoder read
 * straight on and check the result at its end.
 */
#include "app/replay/replay_format.h"

#include <array>
#include <bit>
#include <cstring>

namespace ovr::replay {

namespace {

// Works out, at compile time, what eight one-bit steps of the reflected CRC-32 do to each byte
// value, so that Crc32 can take a whole byte per lookup.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// A payload being built.
class Out {
 public:
  void U8(uint8_t v) { bytes_.push_back(v); }
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
  // 0x02. Zero still takes one byte.
  void Var(uint64_t v) {
    while (v >= 0x80) {
      bytes_.push_back(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    bytes_.push_back(static_cast<uint8_t>(v));
  }
  // Zigzag puts the sign in the lowest bit, so 0, -1, 1, -2 become 0, 1, 2, 3 and small negative
  // numbers stay short as varints.
  void SVar(int64_t v) { Var((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
  void Fixed(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void F32(float f) { Fixed(std::bit_cast<uint32_t>(f), 4); }
  void F64(double d) { Fixed(std::bit_cast<uint64_t>(d), 8); }
  void Str(std::string_view s) {
    Var(s.size());
    bytes_.insert(bytes_.end(), s.begin(), s.end());
  }
  void Bool(bool b) { U8(b ? 1 : 0); }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads a payload; every read fails once anything is out of bounds.
class In {
 public:
  explicit In(std::span<const uint8_t> p) : p_(p) {}
  bool ok() const { return ok_; }
  // Bytes left over count as failure too, so a payload longer than its fields is rejected.
  bool atEnd() const { return ok_ && pos_ == p_.size(); }
  std::size_t left() const { return p_.size() - pos_; }

  uint8_t U8() {
    if (!Need(1)) return 0;
    return p_[pos_++];
  }
  uint64_t Var() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (!Need(1)) return 0;
      const uint8_t b = p_[pos_++];
      // The tenth byte has room for bit 63 alone. A value above 1 would lose bits or ask for an
      // eleventh byte, so it leaves the loop and fails.
      if (shift == 63 && b > 1) break;  // more than 64 bits
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    ok_ = false;
    return 0;
  }
  int64_t SVar() {
    const uint64_t u = Var();
    // The second term is all ones when the lowest bit is set and zero otherwise: 3 gives 1 with
    // its bits flipped, which is -2.
    return static_cast<int64_t>((u >> 1) ^ (~(u & 1) + 1));
  }
  uint64_t Fixed(int bytes) {
    if (!Need(static_cast<std::size_t>(bytes))) return 0;
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p_[pos_++]) << (8 * i);
    return v;
  }
  float F32() { return std::bit_cast<float>(static_cast<uint32_t>(Fixed(4))); }
  double F64() { return std::bit_cast<double>(Fixed(8)); }
  bool Bool() {
    const uint8_t b = U8();
    if (b > 1) ok_ = false;
    return b == 1;
  }
  std::string Str() {
    const uint64_t n = Var();
    // The length is checked against what is left before it is narrowed or added to the position,
    // so a huge length cannot wrap around.
    if (!ok_ || n > left()) {
      ok_ = false;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(p_.data() + pos_), static_cast<std::size_t>(n));
    pos_ += static_cast<std::size_t>(n);
    return s;
  }
  // A count of items each at least `minBytes` long: more than the payload
  // could hold is damage, found before anything is reserved for them.
  uint64_t Count(std::size_t minBytes) {
    const uint64_t n = Var();
    // Dividing avoids the overflow that n * minBytes could have. With 10 bytes left and items of
    // at least 2, a count of 5 passes and 6 fails. minBytes must not be zero.
    if (!ok_ || n > left() / minBytes) {
      ok_ = false;
      return 0;
    }
    return n;
  }
  int32_t I32() {
    const int64_t v = SVar();
    // An out-of-range value marks the reader as failed; the narrowed number is still returned, so
    // callers must check ok() or atEnd().
    if (v < INT32_MIN || v > INT32_MAX) ok_ = false;
    return static_cast<int32_t>(v);
  }

 private:
  // Once ok_ is false it stays false, and later reads return zero or empty values without moving
  // on.
  bool Need(std::size_t n) {
    if (!ok_ || n > left()) ok_ = false;
    return ok_;
  }
  std::span<const uint8_t> p_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Builds the bytes ParseFile expects. A step, for example, is 1 byte of type, 1 of length, 8 of
// payload and 4 of CRC: 14 in all.
std::vector<uint8_t> Frame(RecordType type, Out& payload) {
  Out rec;
  rec.U8(static_cast<uint8_t>(type));
  rec.Var(payload.bytes().size());
  auto& bytes = rec.bytes();
  bytes.insert(bytes.end(), payload.bytes().begin(), payload.bytes().end());
  // The CRC is worked out before its own four bytes are appended, so it covers type, length and
  // payload only.
  rec.Fixed(Crc32(bytes), 4);
  return std::move(rec.bytes());
}

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes, uint32_t crc) {
  // Inverting on the way in undoes the inversion on the way out, so passing an earlier result as
  // `crc` carries on from it as if the bytes had been one run.
  crc = ~crc;
  for (uint8_t b : bytes) crc = kCrcTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::vector<uint8_t> FileHeaderBytes() {
  std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
  out.push_back(static_cast<uint8_t>(kFormatVersion & 0xFF));
  out.push_back(static_cast<uint8_t>(kFormatVersion >> 8));
  return out;
}

// DecodeHeader mirrors this field by field. ParseFile tells layouts apart by kFormatVersion alone,
// so a change here needs the same change there and a new version.
std::vector<uint8_t> EncodeHeader(const SessionHeader& h) {
  Out o;
  o.Str(h.gameVersion);
  o.Str(h.buildId);
  o.U8(static_cast<uint8_t>(h.kind));
  o.Var(h.seed);
  o.Var(h.settings.size());
  for (const auto& [k, v] : h.settings) {
    o.Str(k);
    o.Str(v);
  }
  // 0: the configuration was not initialised; 1: it was, without the ad-unit
  // document; 2: it was, with the document following.
  o.U8(!h.configReady ? 0 : h.adIds ? 2 : 1);
  if (h.configReady && h.adIds) o.Str(*h.adIds);
  o.Bool(h.storeSaving);
  o.Bool(h.storeThisRun);
  o.Str(h.storeReason);
  o.Var(h.progress.size());
  for (const auto& [k, v] : h.progress) {
    o.Str(k);
    o.SVar(v);
  }
  o.SVar(h.windowW);
  o.SVar(h.windowH);
  o.Str(h.launchMessage);
  return Frame(RecordType::Header, o);
}

std::vector<uint8_t> EncodeStep(double realSeconds) {
  Out o;
  o.F64(realSeconds);
  return Frame(RecordType::Step, o);
}

std::vector<uint8_t> EncodeInput(uint64_t frame, const InputEvent& e) {
  Out o;
  o.Var(frame);
  o.U8(static_cast<uint8_t>(e.kind));
  // Only the fields that belong to the kind are written; the others come back as InputEvent's
  // defaults.
  switch (e.kind) {
    case InputKind::Press:
    case InputKind::Move:
    case InputKind::Release:
      o.F32(e.x);
      o.F32(e.y);
      break;
    case InputKind::Cancel:
      break;
    case InputKind::Key:
      o.Str(e.key);
      break;
    case InputKind::Focus:
      o.Bool(e.focused);
      break;
    case InputKind::Size:
      o.SVar(e.w);
      o.SVar(e.h);
      break;
  }
  return Frame(RecordType::Input, o);
}

std::vector<uint8_t> EncodeCommand(uint64_t frame, std::string_view text) {
  Out o;
  o.Var(frame);
  o.Str(text);
  return Frame(RecordType::Command, o);
}

std::vector<uint8_t> EncodeFlush(uint64_t frame, const FlushOutcome& f) {
  Out o;
  o.Var(frame);
  o.Bool(f.flushed.ok());
  o.Str(f.flushed.reason());
  o.Bool(f.health.saving.ok());
  o.Bool(f.health.thisRun);
  o.Str(f.health.saving.reason());
  return Frame(RecordType::Flush, o);
}

std::vector<uint8_t> EncodeDigest(uint64_t frame, uint64_t digest) {
  Out o;
  o.Var(frame);
  // A fixed eight bytes, since a varint would take up to ten for a value that uses its high bits.
  o.Fixed(digest, 8);
  return Frame(RecordType::Digest, o);
}

std::vector<uint8_t> EncodeEnd(uint64_t frames, uint64_t digest) {
  Out o;
  o.Var(frames);
  o.Fixed(digest, 8);
  return Frame(RecordType::End, o);
}

bool DecodeHeader(std::span<const uint8_t> p, SessionHeader& h) {
  In in(p);
  h.gameVersion = in.Str();
  h.buildId = in.Str();
  const uint8_t kind = in.U8();
  // The range is checked before the cast, so no value outside the enum gets through. A read that
  // failed gives 0 and is turned away here as well. Fields decoded up to then stay written in `h`.
  if (kind < 1 || kind > 3) return false;
  h.kind = static_cast<SessionKind>(kind);
  h.seed = in.Var();
  // A pair takes at least two bytes, one length byte for each of its strings, even when both are
  // empty.
  const uint64_t settings = in.Count(2);
  h.settings.clear();
  for (uint64_t i = 0; i < settings && in.ok(); ++i) {
    std::string k = in.Str();
    std::string v = in.Str();
    h.settings.emplace_back(std::move(k), std::move(v));
  }
  h.adIds.reset();
  const uint8_t config = in.U8();
  if (config > 2) return false;
  h.configReady = config > 0;
  if (config == 2) h.adIds = in.Str();
  h.storeSaving = in.Bool();
  h.storeThisRun = in.Bool();
  h.storeReason = in.Str();
  const uint64_t keys = in.Count(2);
  h.progress.clear();
  // Checking ok() stops the loop at the first bad entry instead of adding empty ones up to the
  // count.
  for (uint64_t i = 0; i < keys && in.ok(); ++i) {
    std::string k = in.Str();
    const int32_t v = in.I32();
    h.progress.emplace_back(std::move(k), v);
  }
  h.windowW = in.I32();
  h.windowH = in.I32();
  h.launchMessage = in.Str();
  return in.atEnd();
}

bool DecodeStep(std::span<const uint8_t> p, double& realSeconds) {
  In in(p);
  realSeconds = in.F64();
  // A step is never negative nor NaN; anything else in its place is damage.
  return in.atEnd() && realSeconds >= 0 && realSeconds <= 1e9;
}

bool DecodeInput(std::span<const uint8_t> p, uint64_t& frame, InputEvent& e) {
  In in(p);
  frame = in.Var();
  // Starting from the defaults keeps values of an earlier event out of the fields this kind does
  // not carry.
  e = InputEvent{};
  const uint8_t kind = in.U8();
  if (kind < 1 || kind > 7) return false;
  e.kind = static_cast<InputKind>(kind);
  switch (e.kind) {
    case InputKind::Press:
    case InputKind::Move:
    case InputKind::Release:
      e.x = in.F32();
      e.y = in.F32();
      break;
    case InputKind::Cancel:
      break;
    case InputKind::Key:
      e.key = in.Str();
      break;
    case InputKind::Focus:
      e.focused = in.Bool();
      break;
    case InputKind::Size:
      e.w = in.I32();
      e.h = in.I32();
      break;
  }
  return in.atEnd();
}

bool DecodeCommand(std::span<const uint8_t> p, uint64_t& frame, std::string& text) {
  In in(p);
  frame = in.Var();
  text = in.Str();
  return in.atEnd();
}

bool DecodeFlush(std::span<const uint8_t> p, uint64_t& frame, FlushOutcome& f) {
  In in(p);
  frame = in.Var();
  // The flag is read in its own statement because the order in which function arguments are
  // evaluated is not fixed, and the flag comes before the reason in the payload.
  const bool ok = in.Bool();
  f.flushed = RecordedOutcome(ok, in.Str());
  const bool saving = in.Bool();
  f.health.thisRun = in.Bool();
  f.health.saving = RecordedOutcome(saving, in.Str());
  return in.atEnd();
}

bool DecodeDigest(std::span<const uint8_t> p, uint64_t& frame, uint64_t& digest) {
  In in(p);
  frame = in.Var();
  digest = in.Fixed(8);
  return in.atEnd();
}

bool DecodeEnd(std::span<const uint8_t> p, uint64_t& frames, uint64_t& digest) {
  // An end record has the same layout as a digest: a varint, then eight fixed bytes.
  return DecodeDigest(p, frames, digest);
}

// The returned records hold spans into `bytes`, not copies, so the caller must keep that buffer
// alive and unchanged while using them.
ParsedFile ParseFile(std::span<const uint8_t> bytes) {
  ParsedFile out;
  // Returns `out` as it stands with the fault filled in, so records already read are kept.
  auto fail = [&out](uint64_t at, std::string why, bool refuse) {
    out.read = Failure(std::move(why));
    out.errorOffset = at;
    out.refused = refuse;
    return out;
  };
  if (bytes.empty()) return fail(0, "the file is empty", true);
  if (bytes.size() < sizeof(kMagic) || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0)
    return fail(0, "not an Oven Rush recording", true);
  if (bytes.size() < kFileHeaderBytes) return fail(sizeof(kMagic), "the file ends inside its header", true);
  out.formatVersion = static_cast<uint16_t>(bytes[8] | (bytes[9] << 8));
  if (out.formatVersion != kFormatVersion)
    return fail(8,
                "recording format " + std::to_string(out.formatVersion) + ", but this game plays format " +
                    std::to_string(kFormatVersion),
                true);

  uint64_t pos = kFileHeaderBytes;
  // While this is true the header has not been read, so it doubles as the `refuse` flag: a fault
  // in the first record refuses the file, a later one only ends the reading.
  bool first = true;
  while (pos < bytes.size()) {
    const uint64_t start = pos;
    const std::span<const uint8_t> rest = bytes.subspan(static_cast<std::size_t>(pos));
    In in(rest);
    const uint8_t type = in.U8();
    const uint64_t length = in.Var();
    const std::string where = "the record at byte " + std::to_string(start);
    if (!in.ok()) return fail(start, where + " is cut short", first);
    // This has to come before the next check, where adding 4 to an unlimited length could wrap
    // round to a small number.
    if (length > kMaxRecordBytes) return fail(start, where + " claims " + std::to_string(length) + " bytes", first);
    // The size of type and length together. For a step `head` is 2 and `body` 10, so the CRC is at
    // bytes 10 to 13 and the next record starts 14 further on.
    const std::size_t head = rest.size() - in.left();
    if (length + 4 > in.left()) return fail(start, where + " is cut short", first);
    const std::size_t body = head + static_cast<std::size_t>(length);
    const uint32_t stored = static_cast<uint32_t>(rest[body] | (rest[body + 1] << 8) | (rest[body + 2] << 16) |
                                                  (static_cast<uint32_t>(rest[body + 3]) << 24));
    if (Crc32(rest.first(body)) != stored) return fail(start, where + " is damaged (its CRC differs)", first);
    const bool known =
        type >= static_cast<uint8_t>(RecordType::Header) && type <= static_cast<uint8_t>(RecordType::End);
    // Tested after the CRC, so this message means an intact record of a type not known here, not a
    // damaged byte.
    if (!known) return fail(start, where + " has an unknown type " + std::to_string(type), first);
    RawRecord rec{start, static_cast<RecordType>(type), rest.subspan(head, static_cast<std::size_t>(length))};
    if (first) {
      if (rec.type != RecordType::Header)
        return fail(start, "the recording does not start with its session header", true);
      if (!DecodeHeader(rec.payload, out.header)) return fail(start, "the session header is damaged", true);
      first = false;
    } else if (rec.type == RecordType::Header) {
      return fail(start, where + " is a second session header", false);
    } else {
      out.records.push_back(rec);
    }
    pos = start + body + 4;
  }
  // Reached with `first` still set when the file stops right after its ten header bytes.
  if (first) return fail(pos, "the recording has no session header", true);
  return out;
}

}  // namespace ovr::replay
