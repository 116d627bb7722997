#pragma once
// Sprite textures: SVG files read once, rasterised at the pixel size they are
// drawn and cached per (name, size). A missing or broken file gives a
// magenta checker placeholder and one error line naming the file. With a
// disk cache folder, rasterised pictures are also kept there between runs
// (art_disk_cache.h) and loaded instead of rasterised again.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/art_disk_cache.h"
#include "platform/sdl/sdl_ptr.h"

namespace ovr {

class Log;

class SpriteCache {
 public:
  // With `keepSurfaces` (a software renderer whose target surface the caller
  // may blit onto directly) art is kept as a surface instead of a texture:
  // art with transparent parts RLE-encoded (SDL blits those several times
  // faster than its software renderer draws the texture, skipping the clear
  // parts), opaque art as plain rows copied as they are. A texture, a second
  // copy of the pixels, is made only for drawing that a blit can't do.
  // `opaqueFormat`: the software target's pixel format; opaque art is stored
  // in it so that SDL copies it with plain memory copies.
  // `diskCacheDir`: where rasterised art is kept between runs; empty for none.
  SpriteCache(SDL_Renderer* renderer, std::filesystem::path spriteDir, bool keepSurfaces = false,
              Uint32 opaqueFormat = SDL_PIXELFORMAT_UNKNOWN, std::filesystem::path diskCacheDir = {});

  struct Result {
    // nullptr for art kept as a surface until TextureFor makes it: most such
    // art is only ever blitted, and a texture would double what it holds.
    SDL_Texture* texture = nullptr;
    // With keepSurfaces: the surface to blit (RLE-encoded unless opaque; an
    // opaque one is set to copy without blending).
    SDL_Surface* rle = nullptr;
    bool placeholder = false;
    bool opaque = false;  // every pixel fully covered: may be copied without blending
    // Every pixel is `colour`: may be drawn as a filled rectangle. The
    // texture is then the white one, to be tinted by `colour`.
    bool solid = false;
    SDL_Color colour{};
  };
  // The sprite rasterised at w x h pixels (the art keeps its aspect ratio
  // inside that box and is stretched to the rectangle when drawn).
  Result Get(const std::string& name, int w, int h, uint64_t frame, Log& log);
  // Starts rasterising, on helper threads, every sprite in `wants` that is
  // not cached yet, so a frame full of new art costs about as much as its
  // largest picture; the caller is free meanwhile (it renders the text).
  // FinishPrefetch lends a hand, waits, and makes the textures; Get then
  // finds them. The names must stay alive until FinishPrefetch.
  struct Want {
    const std::string* name;
    int w, h;
  };
  // Art cached but not among `wants` is evicted first, oldest first, while
  // the cache with the new art would be over its budget.
  void StartPrefetch(const std::vector<Want>& wants, uint64_t frame, Log& log);
  void FinishPrefetch(uint64_t frame, Log& log);
  bool prefetching() const { return batch_ != nullptr; }
  // The texture of art given as a surface by Get, made on first use (tinted,
  // stretched, turned or filled drawing; opaque art's copies without
  // blending); nullptr if it can't be made.
  SDL_Texture* TextureFor(SDL_Surface* rle);
  // A plain white texture, tinted for images without a sprite.
  SDL_Texture* White();

  // Frees textures not used in `frame` while over the memory budget, and
  // those not used in the last kUnusedFrames frames whatever the budget.
  void EndFrame(uint64_t frame);
  static constexpr uint64_t kUnusedFrames = 300;      // 5 s of drawing at 60 frames a second
  static constexpr uint64_t kUnusedCheckFrames = 32;  // how often EndFrame looks for them
  // Forgets every texture (the renderer lost them); the SVG text is kept.
  void DropTextures();

  // The surface art with transparent parts is blitted onto this frame (the
  // software target, or nullptr): each such picture is RLE-encoded for it as
  // soon as it is cached, so its decoded pixels are not held until drawn.
  void setBlitTarget(SDL_Surface* target) { blitTarget_ = target; }
  void setBudgetBytes(std::size_t b) { budget_ = b; }
  std::size_t bytes() const { return bytes_; }
  std::size_t entries() const { return textures_.size(); }
  // Pictures made, rasterised or loaded from the disk cache.
  uint64_t rasterised() const { return rasterised_; }
  uint64_t loadedFromDisk() const { return loadedFromDisk_; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  struct Key {
    std::string name;
    int w, h;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::string>()(k.name) ^ (static_cast<std::size_t>(k.w) * 73856093u) ^
             (static_cast<std::size_t>(k.h) * 19349663u);
    }
  };
  struct Entry {
    TexturePtr texture;
    SurfacePtr rle;
    bool opaque = false;
    bool solid = false;
    SDL_Color colour{};
    std::size_t bytes = 0;
    uint64_t lastFrame = 0;
  };
  struct Source {
    std::string svg;
    uint64_t hash = 0;  // of the SVG's bytes: the disk cache's key
    bool usable = false;
  };
  // A picture made off the owner's thread, ready for its texture.
  struct Made {
    SurfacePtr surface;  // nullptr: the file is not art we can draw
    bool opaque = false;
    bool solid = false;       // one colour: `surface` is its single pixel
    std::size_t covered = 0;  // pixels not fully transparent, for art kept as an RLE surface
    bool fromDisk = false;
    Outcome disk;  // fails for a damaged cache file, or a cache that can't be written
  };
  // From the disk cache, else rasterised (and then stored there).
  Made Make(const Source& src, const Key& key);

  const Source& SourceFor(const std::string& name, Log& log);
  Result ResultOf(const Entry& e);
  // Makes the texture from a rasterised surface (nullptr: the file is broken)
  // and caches it; returns nullptr when that failed.
  const Entry* Store(Key key, Made made, uint64_t frame, Log& log);
  // Frees entries not used in `frame`, oldest first, until `incoming` more
  // bytes fit in the budget; true when it looked for any.
  bool Evict(uint64_t frame, std::size_t incoming);
  SDL_Texture* Placeholder();
  void ReportOnce(const std::string& name, const std::string& message, Log& log);

  struct Batch;
  struct BatchDeleter {
    void operator()(Batch* b) const;
  };

  SDL_Renderer* renderer_;
  std::unique_ptr<Batch, BatchDeleter> batch_;  // the prefetch under way
  std::filesystem::path dir_;
  std::unordered_map<std::string, Source> sources_;
  std::unordered_map<Key, Entry, KeyHash> textures_;
  std::set<std::string> reported_;
  TexturePtr placeholder_, white_;
  bool keepSurfaces_;
  Uint32 opaqueFormat_;
  ArtDiskCache disk_;
  SDL_Surface* blitTarget_ = nullptr;
  bool diskWritten_ = false;  // since the folder was last trimmed
  std::size_t bytes_ = 0;
  std::size_t budget_ = 24u << 20;
  uint64_t rasterised_ = 0;
  uint64_t loadedFromDisk_ = 0;
};

// True for names that stay inside the sprite folder: letters, digits, '_',
// '-', '.' and '/' separators, no empty, "." or ".." segment.
bool IsSafeSpriteName(const std::string& name);

}  // namespace ovr
