#pragma once
// Art blitted already tinted onto a software target. SDL's software renderer
// draws a tinted or faded texture through its generic per-pixel
// modulate-and-blend blitter; a surface whose pixels carry the tint blits
// several times faster through SDL's own blender for such pixels, which
// skips the clear ones and copies the solid ones. A tinted copy is kept per art, size and colour while it is drawn, and
// the art's own pixels, read back from its surface, while it is tinted.
// Opaque and clear pixels come out exactly as SDL's tinted copy gives them;
// half-clear edge pixels may differ by a step or two of 255, as that blend
// rounds a little differently.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/names.h"
#include "platform/sdl/sdl_ptr.h"

namespace ovr {

class TintCache {
 public:
  // The art `art`, rasterised for a w x h box as `source`, multiplied by
  // `tint` as SDL's colour and alpha modulation multiply it, for blitting
  // with blending; nullptr when it can't be made.
  SDL_Surface* Get(NameId art, int w, int h, SDL_Surface* source, SDL_Color tint, uint64_t frame);
  // Drops tinted copies not drawn in the last kUnusedFrames frames (all but
  // this frame's while over the budget), and art pixels tinted no longer.
  void EndFrame(uint64_t frame);
  void Clear();

  std::size_t bytes() const { return bytes_; }
  std::size_t copies() const { return tinted_.size(); }
  static constexpr uint64_t kUnusedFrames = 30;
  static constexpr std::size_t kBudgetBytes = 2u << 20;

 private:
  struct Key {
    NameId art;
    int w, h;     // the box the art was rasterised for
    Uint32 tint;  // r, g, b, a bytes; 0 for the art's own pixels
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return (static_cast<std::size_t>(k.art) * 0x9E3779B97F4A7C15ull) ^ (static_cast<std::size_t>(k.w) << 40) ^
             (static_cast<std::size_t>(k.h) << 20) ^ k.tint;
    }
  };
  struct Entry {
    SurfacePtr surface;
    std::size_t bytes = 0;
    uint64_t lastFrame = 0;
  };
  // The art's pixels as ARGB8888, read from its (possibly RLE-encoded) surface.
  SDL_Surface* Pixels(const Key& key, SDL_Surface* source, uint64_t frame);
  void Drop(std::unordered_map<Key, Entry, KeyHash>& map, uint64_t frame, uint64_t unused);

  std::unordered_map<Key, Entry, KeyHash> tinted_, pixels_;
  std::size_t bytes_ = 0;
};

}  // namespace ovr
