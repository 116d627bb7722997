/*
 * Makes tinted copies of art surfaces and keeps them between frames. Get looks in tinted_ first;
 * on a miss it asks Pixels for the art's plain ARGB8888 copy, multiplies that by the tint into a
 * new surface and stores it. EndFrame ages out both maps. They share one byte count, bytes_, so an
 * insert or erase in either has to adjust it.
 */
#include "platform/sdl/tint_cache.h"

namespace ovr {
namespace {

std::size_t SurfaceBytes(const SDL_Surface* s) { return static_cast<std::size_t>(s->pitch) * s->h; }

}  // namespace

SDL_Surface* TintCache::Pixels(const Key& key, SDL_Surface* source, uint64_t frame) {
  Key own = key;
  own.tint = 0;
  auto it = pixels_.find(own);
  // The key holds the box, not the surface's own size, so a source that comes back in another size
  // replaces the kept copy.
  if (it == pixels_.end() || it->second.surface->w != source->w || it->second.surface->h != source->h) {
    SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!copy) return nullptr;
    // Locking an RLE surface decodes it; unlocking encodes it again.
    if (SDL_LockSurface(source) != 0) return nullptr;
    const int converted = SDL_ConvertPixels(source->w, source->h, source->format->format, source->pixels, source->pitch,
                                            SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch);
    SDL_UnlockSurface(source);
    if (converted != 0) return nullptr;
    // Erased once the new pixels are ready, so a failure above leaves the map and bytes_ as they
    // were; emplace would not overwrite an entry still there.
    if (it != pixels_.end()) {
      bytes_ -= it->second.bytes;
      pixels_.erase(it);
    }
    const std::size_t bytes = SurfaceBytes(copy.get());
    it = pixels_.emplace(own, Entry{std::move(copy), bytes, frame}).first;
    bytes_ += bytes;
  }
  it->second.lastFrame = frame;
  return it->second.surface.get();
}

SDL_Surface* TintCache::Get(NameId art, int w, int h, SDL_Surface* source, SDL_Color tint, uint64_t frame) {
  if (!source) return nullptr;
  const Key key{art, w, h,
                static_cast<Uint32>(tint.r) << 24 | static_cast<Uint32>(tint.g) << 16 |
                    static_cast<Uint32>(tint.b) << 8 | tint.a};
  if (auto it = tinted_.find(key); it != tinted_.end()) {
    SDL_Surface* s = it->second.surface.get();
    if (s->w == source->w && s->h == source->h) {
      it->second.lastFrame = frame;
      return s;
    }
    bytes_ -= it->second.bytes;
    tinted_.erase(it);
  }
  SDL_Surface* own = Pixels(key, source, frame);
  if (!own) return nullptr;
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, own->w, own->h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return nullptr;
  // SDL's modulation: each channel times the tint's, divided by 255, rounded down.
  const Uint32 ma = tint.a, mr = tint.r, mg = tint.g, mb = tint.b;
  for (int y = 0; y < own->h; ++y) {
    const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(own->pixels) + y * own->pitch);
    auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
    for (int x = 0; x < own->w; ++x) {
      const Uint32 p = in[x];
      if ((p >> 24) == 0) {
        to[x] = 0;
        continue;
      }
      // A pixel alpha of 128 under a tint alpha of 128 gives 128 * 128 / 255 = 64.
      to[x] = ((p >> 24) * ma / 255) << 24 | (((p >> 16) & 0xff) * mr / 255) << 16 |
              (((p >> 8) & 0xff) * mg / 255) << 8 | (p & 0xff) * mb / 255;
    }
  }
  // Blended as it is: encoding it as RLE would cost more than it saves for
  // a colour that changes every few frames, as a patience bar's does.
  SDL_SetSurfaceBlendMode(out.get(), SDL_BLENDMODE_BLEND);
  // Size and pointer are read before the move hands the surface to the cache, which goes on owning
  // what the caller gets.
  const std::size_t bytes = SurfaceBytes(out.get());
  SDL_Surface* s = out.get();
  tinted_.emplace(key, Entry{std::move(out), bytes, frame});
  bytes_ += bytes;
  return s;
}

void TintCache::Drop(std::unordered_map<Key, Entry, KeyHash>& map, uint64_t frame, uint64_t unused) {
  for (auto it = map.begin(); it != map.end();) {
    // With unused = 30, a copy last used in frame 100 stays through frame 130 and goes at 131.
    // Over the budget, entries not used this frame go in map order, not by age, until bytes_ fits.
    if (it->second.lastFrame + unused < frame || (bytes_ > kBudgetBytes && it->second.lastFrame != frame)) {
      bytes_ -= it->second.bytes;
      it = map.erase(it);
    } else {
      ++it;
    }
  }
}

void TintCache::EndFrame(uint64_t frame) {
  // Tinted copies go first, which may meet the budget before the art's pixels are looked at. Those
  // last 300 frames, as a hit in tinted_ doesn't refresh their lastFrame.
  Drop(tinted_, frame, kUnusedFrames);
  Drop(pixels_, frame, kUnusedFrames * 10);
}

void TintCache::Clear() {
  tinted_.clear();
  pixels_.clear();
  bytes_ = 0;
}

}  // namespace ovr
