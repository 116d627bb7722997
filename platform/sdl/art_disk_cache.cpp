#include "platform/sdl/art_disk_cache.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zstd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/data_dirs.h"

namespace ovr {
namespace {

// Raised whenever the rasterising changes what a picture looks like (how
// strips are cut, how shapes are fitted) or the file's layout changes, so
// older files count as stale. 2: the rows are stored compressed.
constexpr uint32_t kFormatVersion = 2;
// zstd's fastest levels pack the art about tenfold (large flat and
// transparent areas) and unpack it faster than the raw rows were read.
constexpr int kPackLevel = 1;
// Files of art not loaded for this long are dropped: they are of a window
// size, or of art, that the player no longer uses.
constexpr auto kUnusedFor = std::chrono::hours(24 * 30);
constexpr char kMagic[8] = {'O', 'V', 'R', 'A', 'R', 'T', '\r', '\n'};
constexpr const char* kExtension = ".art";
constexpr const char* kTempMarker = ".tmp.";
// A temporary file this old was left by a run that stopped mid-write.
constexpr auto kAbandonedTemp = std::chrono::minutes(10);

struct FileHeader {
  char magic[8];
  uint32_t version;
  uint32_t rasteriser;  // the SDL_image (and so nanosvg) that drew it
  uint32_t w, h;
  uint32_t pixelFormat;
  uint32_t flags;
  uint64_t svgHash, svgBytes;
  uint64_t pixelHash;    // of the rows as unpacked
  uint64_t packedBytes;  // of the compressed rows that follow the header
  uint64_t headerHash;   // of the bytes above
};
static_assert(sizeof(FileHeader) == 72);
// Every version starts with the magic and the version: an older file is
// recognised as a miss before its layout is read.
constexpr std::size_t kVersionEnd = offsetof(FileHeader, version) + sizeof(uint32_t);
constexpr uint32_t kSolidFlag = 1;  // one pixel stands for the whole picture

uint32_t RasteriserVersion() {
  const SDL_version* v = IMG_Linked_Version();
  // 2.6.3 becomes 0x020603; files drawn by another library version then count as a miss in Load.
  return (static_cast<uint32_t>(v->major) << 16) | (static_cast<uint32_t>(v->minor) << 8) | v->patch;
}

// Stops at byte 56, so the field that holds the result is not part of its own input.
uint64_t HeaderHash(const FileHeader& h) { return HashBytes(&h, offsetof(FileHeader, headerHash)); }

uint64_t Rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

constexpr uint64_t kP1 = 0x9E3779B185EBCA87ull, kP2 = 0xC2B2AE3D27D4EB4Full, kP3 = 0x165667B19E3779F9ull;

uint64_t Round(uint64_t lane, uint64_t word) { return Rotl(lane + word * kP2, 31) * kP1; }

bool SupportedFormat(uint32_t format) {
  // Load applies this to the format found in a file before making a surface from it. Array and
  // FourCC formats are refused, as are those with fewer than 24 bits a pixel.
  return SDL_ISPIXELFORMAT_PACKED(format) && SDL_BYTESPERPIXEL(format) == 4 && SDL_BITSPERPIXEL(format) >= 24;
}

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

}  // namespace

// For 70 bytes, two 32-byte blocks go through the lanes and the last 6 bytes are mixed in one at a
// time. Words are read in the machine's byte order, so the result differs between little- and
// big-endian machines. Changing anything here makes existing files fail their checksums.
uint64_t HashBytes(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  uint64_t lanes[4] = {kP1 + kP2, kP2, 0, 0 - kP1};
  std::size_t i = 0;
  // Four independent lanes over 32-byte blocks: several bytes a cycle.
  for (; i + 32 <= size; i += 32)
    for (int k = 0; k < 4; ++k) {
      uint64_t word;
      // Copied, not cast, because the data need not be aligned for 64-bit reads.
      std::memcpy(&word, p + i + 8 * k, 8);
      lanes[k] = Round(lanes[k], word);
    }
  uint64_t h = Rotl(lanes[0], 1) + Rotl(lanes[1], 7) + Rotl(lanes[2], 12) + Rotl(lanes[3], 18) + size;
  for (; i < size; ++i) h = Rotl(h ^ (p[i] * kP3), 11) * kP1;
  // Folds high bits into low ones, as multiplication only carries changes upwards.
  h ^= h >> 33;
  h *= kP2;
  h ^= h >> 29;
  h *= kP3;
  h ^= h >> 32;
  return h;
}

ArtDiskCache::ArtDiskCache(std::filesystem::path dir, std::size_t budgetBytes)
    : dir_(std::move(dir)), budget_(budgetBytes) {}

std::filesystem::path ArtDiskCache::FileFor(const ArtKey& key) const {
  char name[64];
  // Hash 0xab at 64 x 32 gives "00000000000000ab-64x32.art". The SVG's length is not in the name,
  // so Load compares it from the header.
  std::snprintf(name, sizeof name, "%016llx-%dx%d%s", static_cast<unsigned long long>(key.svgHash), key.w, key.h,
                kExtension);
  return dir_ / name;
}

ArtDiskCache::Loaded ArtDiskCache::Load(const ArtKey& key) const {
  Loaded out;
  if (!enabled()) return out;
  const std::filesystem::path file = FileFor(key);
  // Only a regular file is read: a fifo at the name would block the open (and
  // the frame, and the stop signal's handling) for good, and a link may lead
  // anywhere. Anything else, like a missing file, is a miss.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return out;  // not cached yet (or unreadable: rasterised as if missing)
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return out;
  }
  FilePtr f(::fdopen(fd, "rb"));
  if (!f) {
    ::close(fd);
    return out;
  }
  auto damaged = [&](const std::string& why) {
    out.surface.reset();
    out.read = Failure("art cache file " + file.string() + " is damaged (" + why + "); rasterising the picture again");
    return std::move(out);
  };
  FileHeader h{};
  if (std::fread(&h, kVersionEnd, 1, f.get()) != 1) return damaged("shorter than its header");
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return damaged("not an art cache file");
  if (h.version != kFormatVersion) return out;  // another version's file: a miss, replaced by the next Save
  if (std::fread(reinterpret_cast<char*>(&h) + kVersionEnd, sizeof h - kVersionEnd, 1, f.get()) != 1)
    return damaged("shorter than its header");
  if (h.headerHash != HeaderHash(h)) return damaged("header checksum");
  // A file from another rasteriser, or for other art under the same name: a miss.
  if (h.rasteriser != RasteriserVersion() || h.svgHash != key.svgHash || h.svgBytes != key.svgBytes ||
      static_cast<int>(h.w) != key.w || static_cast<int>(h.h) != key.h)
    return out;
  if (!SupportedFormat(h.pixelFormat) || h.w == 0 || h.h == 0 || (h.flags & ~kSolidFlag) != 0)
    return damaged("pixel format");
  out.solid = (h.flags & kSolidFlag) != 0;
  const int w = out.solid ? 1 : key.w, rows = out.solid ? 1 : key.h;
  const uint64_t rowBytes = static_cast<uint64_t>(w) * 4u;
  const uint64_t pixelBytes = rowBytes * static_cast<uint64_t>(rows);
  if (static_cast<uint64_t>(st.st_size) != sizeof h + h.packedBytes || h.packedBytes > ZSTD_compressBound(pixelBytes))
    return damaged("wrong length");
  std::vector<unsigned char> packed(h.packedBytes);
  if (!packed.empty() && std::fread(packed.data(), packed.size(), 1, f.get()) != 1) return damaged("read error");
  out.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, rows, 32, h.pixelFormat));
  if (!out.surface || static_cast<uint64_t>(out.surface->pitch) != rowBytes) {
    out.surface.reset();
    return out;
  }
  const std::size_t unpacked = ZSTD_decompress(out.surface->pixels, pixelBytes, packed.data(), packed.size());
  if (ZSTD_isError(unpacked) || unpacked != pixelBytes) return damaged("compressed rows");
  if (HashBytes(out.surface->pixels, pixelBytes) != h.pixelHash) return damaged("pixel checksum");
  // Recently used files are the last to go when the folder is trimmed.
  ::utimensat(AT_FDCWD, file.c_str(), nullptr, 0);
  return out;
}

Outcome ArtDiskCache::Save(const ArtKey& key, SDL_Surface* surface, bool solid) {
  const int w = solid ? 1 : key.w, rows = solid ? 1 : key.h;
  if (!enabled() || !surface || surface->format->BytesPerPixel != 4 || !SupportedFormat(surface->format->format) ||
      surface->w != w || surface->h != rows)
    return {};
  std::filesystem::path temp;
  {
    std::lock_guard lock(mutex_);
    if (unwritable_) return {};
    if (!folderReady_) {
      if (const Outcome made = MakePrivateDirs(dir_); !made) {
        unwritable_ = true;
        return Failure("art cache folder " + dir_.string() + " cannot be used (" + made.reason() +
                       "); rasterising art at every start");
      }
      folderReady_ = true;
    }
    temp = FileFor(key);
    temp += std::string(kTempMarker) + std::to_string(::getpid()) + "." + std::to_string(++tempCounter_);
  }
  FileHeader h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.version = kFormatVersion;
  h.rasteriser = RasteriserVersion();
  h.w = static_cast<uint32_t>(key.w);
  h.h = static_cast<uint32_t>(key.h);
  h.pixelFormat = surface->format->format;
  h.svgHash = key.svgHash;
  h.svgBytes = key.svgBytes;
  h.flags = solid ? kSolidFlag : 0;
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4u;
  const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(rows);
  const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
  std::vector<unsigned char> rowsCopy;
  if (static_cast<std::size_t>(surface->pitch) != rowBytes) {
    rowsCopy.resize(pixelBytes);
    for (int y = 0; y < rows; ++y) std::memcpy(&rowsCopy[y * rowBytes], pixels + y * surface->pitch, rowBytes);
    pixels = rowsCopy.data();
  }
  h.pixelHash = HashBytes(pixels, pixelBytes);
  std::vector<unsigned char> packed(ZSTD_compressBound(pixelBytes));
  const std::size_t packedBytes = ZSTD_compress(packed.data(), packed.size(), pixels, pixelBytes, kPackLevel);
  if (ZSTD_isError(packedBytes)) return {};  // only on a lack of memory: the picture is just not kept
  h.packedBytes = packedBytes;
  h.headerHash = HeaderHash(h);

  bool ok = false;
  int err = 0;
  // Private like the rest of the player's files; a fresh name, never followed.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (FilePtr f{fd >= 0 ? ::fdopen(fd, "wb") : nullptr}) {
    ok = std::fwrite(&h, sizeof h, 1, f.get()) == 1 && std::fwrite(packed.data(), packedBytes, 1, f.get()) == 1;
    ok = ok && std::fflush(f.get()) == 0;
    if (!ok) err = errno;
    ok = std::fclose(f.release()) == 0 && ok;
  } else if (fd >= 0)
    ::close(fd);
  if (!ok && err == 0) err = errno;
  if (ok && std::rename(temp.c_str(), FileFor(key).c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (ok) return {};
  std::remove(temp.c_str());
  std::lock_guard lock(mutex_);
  if (unwritable_) return {};
  unwritable_ = true;
  return Failure("art cache folder " + dir_.string() + " cannot be written (" + std::strerror(err) +
                 "); rasterising art at every start");
}

void ArtDiskCache::Trim() {
  if (!enabled()) return;
  std::lock_guard lock(mutex_);
  namespace fs = std::filesystem;
  std::error_code ec;
  struct File {
    fs::file_time_type time;
    std::uintmax_t size;
    fs::path path;
  };
  std::vector<File> files;
  std::uintmax_t total = 0;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    const std::string name = p.filename().string();
    std::error_code e;
    if (!it->is_regular_file(e)) continue;
    auto time = it->last_write_time(e);
    if (e) continue;
    if (name.find(kTempMarker) != std::string::npos) {
      if (now - time > kAbandonedTemp) fs::remove(p, e);
      continue;
    }
    if (p.extension() != kExtension) continue;  // not ours: left alone
    if (now - time > kUnusedFor) {
      fs::remove(p, e);
      continue;
    }
    auto size = it->file_size(e);
    if (e) continue;
    total += size;
    files.push_back({time, size, p});
  }
  if (total <= budget_) return;
  std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.time < b.time; });
  for (const File& f : files) {
    if (total <= budget_) break;
    std::error_code e;
    if (fs::remove(f.path, e)) total -= f.size;
  }
}

}  // namespace ovr
