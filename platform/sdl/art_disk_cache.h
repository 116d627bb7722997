#pragma once
// Rasterised art kept on disk between runs, so a start does not rasterise
// the SVGs again. One file per picture, named by a hash of the SVG's bytes
// and the raster size; each holds a header (format version, size, pixel
// format, the SVG's hash and length, a checksum of the pixels) and the rows
// compressed with zstd, or a single pixel for a picture of one colour.
// A file of another format version is a miss; one whose header or checksum
// does not match is damaged: neither is used, and the picture gets rebuilt. Files are written to a temporary name and
// renamed into place, so a reader (another run of the game, too) never sees
// half a file. The folder is kept under a byte budget, oldest files first,
// and files not used for a month (art of a window size no longer used) go.
//
// Load and Save may run on several threads at once; nothing here logs: the
// caller reports the problems returned, on its own thread.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/outcome.h"
#include "platform/sdl/sdl_ptr.h"

namespace ovr {

// A fast 64-bit hash of bytes, for cache keys and damage checks (not secure).
uint64_t HashBytes(const void* data, std::size_t size);
inline uint64_t HashBytes(std::string_view s) { return HashBytes(s.data(), s.size()); }

// What the cache knows a picture by: the SVG's content and the raster size.
struct ArtKey {
  uint64_t svgHash = 0;
  uint64_t svgBytes = 0;
  int w = 0, h = 0;
};

class ArtDiskCache {
 public:
  static constexpr std::size_t kDefaultBudgetBytes = 24u << 20;  // two or three window sizes of art

  // An empty `dir` turns the cache off (Load finds nothing, Save does nothing).
  explicit ArtDiskCache(std::filesystem::path dir, std::size_t budgetBytes = kDefaultBudgetBytes);

  bool enabled() const { return !dir_.empty(); }
  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path FileFor(const ArtKey& key) const;

  struct Loaded {
    SurfacePtr surface;   // the stored picture, or nullptr
    bool solid = false;   // the picture is one colour: `surface` is its 1 x 1 pixel
    Outcome read;         // fails when a file was there but could not be used
  };
  // The picture stored for `key`, 32 bits a pixel. A stale or damaged file is
  // removed (it is rebuilt by the next Save).
  Loaded Load(const ArtKey& key) const;

  // Stores a 32-bit surface for `key` (`solid`: a 1 x 1 surface standing for
  // a picture of that one colour); a failure says what went wrong. After the
  // folder could not be made or written once, later calls do nothing and
  // succeed (the caller has reported it already).
  Outcome Save(const ArtKey& key, SDL_Surface* surface, bool solid = false);

  // Removes files unused for a month, then the oldest until the folder is
  // within its budget.
  void Trim();

 private:
  std::filesystem::path dir_;
  std::size_t budget_;
  std::mutex mutex_;  // folder creation, the off switch and trimming
  bool folderReady_ = false;
  bool unwritable_ = false;
  uint64_t tempCounter_ = 0;
};

}  // namespace ovr
