#include "platform/sdl/sprite_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "platform/sdl/release_memory.h"
#include "platform/sdl/svg_strip.h"

namespace ovr {
namespace {

constexpr int kMaxSide = 4096;  // larger requests are drawn stretched from this

// Four bytes a pixel: a texture's, or a plain surface's (an RLE surface
// holds fewer: see CoveredPixels).
std::size_t EntryBytes(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u; }

// Pixels not fully transparent. SDL frees an RLE surface's pixels once it is
// encoded and keeps four bytes for each of these.
std::size_t CoveredPixels(SDL_Surface* s) {
  if (!s->format->Amask || s->format->BytesPerPixel != 4) return static_cast<std::size_t>(s->w) * s->h;
  const Uint32 mask = s->format->Amask;
  std::size_t n = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) n += (row[x] & mask) != 0;
  }
  return n;
}

TexturePtr SolidTexture(SDL_Renderer* r, int cells, Uint32 a, Uint32 b) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, cells, cells, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return nullptr;
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < cells; ++y)
    for (int x = 0; x < cells; ++x) px[y * (s->pitch / 4) + x] = ((x + y) % 2 == 0) ? a : b;
  TexturePtr t(SDL_CreateTextureFromSurface(r, s.get()));
  if (t) SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
  return t;
}

SurfacePtr RasteriseWhole(std::string_view svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  if (!rw) return nullptr;
  SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  // The rasteriser writes RGBA bytes; ARGB8888 is the layout SDL's software
  // renderer blends onto XRGB outputs with its fast blitter.
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  return surface;
}

// Art whose shape differs from the box is rasterised stretched to fill it
// (the root's viewBox mapped without keeping its aspect), so it is drawn 1:1
// and sharp instead of scaled. Large pictures are rasterised as horizontal
// strips on several threads: a full-screen background takes a fraction of
// the time. Each strip is converted straight into its rows of the result, and
// there are more strips than threads, so the strips alive at once hold a
// fraction of the picture beside the result.
constexpr int kStripArea = 200 * 1000;
constexpr int kStripRows = 64;
constexpr int kStripThreads = 8;
constexpr int kStripsPerThread = 3;

bool IsLarge(int w, int h) { return w * h >= kStripArea && h / kStripRows >= 2; }

SurfacePtr Rasterise(const std::string& svg, int w, int h) {
  auto frame = ReadSvgFrame(svg);
  // A document without a readable size is not art we can draw; SDL_image
  // would also leak its parse result for it. The caller draws the placeholder.
  if (!frame) return nullptr;
  if (!IsLarge(w, h)) {
    bool sameShape = std::fabs(frame->w / frame->h - static_cast<float>(w) / h) * h < 0.5f;
    if (sameShape) return RasteriseWhole(svg, w, h);
    auto stretched = SvgStrip(svg, *frame, frame->y, frame->h, w, h);
    return RasteriseWhole(stretched ? *stretched : svg, w, h);
  }

  SurfacePtr full(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!full) return nullptr;
  const int threads = std::min(kStripThreads, h / kStripRows);
  const int strips = std::min(threads * kStripsPerThread, h / kStripRows);
  std::atomic<bool> ok{true};
  std::atomic<int> next{0};
  auto work = [&] {
    for (int k; ok && (k = next.fetch_add(1)) < strips;) {
      int y0 = h * k / strips, y1 = h * (k + 1) / strips;
      float unitsPerRow = frame->h / static_cast<float>(h);
      auto text = SvgStrip(svg, *frame, frame->y + y0 * unitsPerRow, (y1 - y0) * unitsPerRow, w, y1 - y0);
      SDL_RWops* rw = text ? SDL_RWFromConstMem(text->data(), static_cast<int>(text->size())) : nullptr;
      SurfacePtr part(rw ? IMG_LoadSizedSVG_RW(rw, w, y1 - y0) : nullptr);
      if (rw) SDL_RWclose(rw);
      if (!part || part->w != w || part->h != y1 - y0 ||
          SDL_ConvertPixels(w, part->h, part->format->format, part->pixels, part->pitch, SDL_PIXELFORMAT_ARGB8888,
                            static_cast<Uint8*>(full->pixels) + y0 * full->pitch, full->pitch) != 0)
        ok = false;
    }
  };
  std::vector<std::thread> helpers;
  for (int k = 1; k < threads; ++k) helpers.emplace_back(work);
  work();
  for (auto& t : helpers) t.join();
  if (ok) return full;
  full.reset();
  return RasteriseWhole(svg, w, h);
}

// True when no pixel lets anything show through (backgrounds, mostly).
bool IsOpaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  if (s->format->BytesPerPixel != 4) return false;
  const Uint32 mask = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & mask) != mask) return false;
  }
  return true;
}

// True when every pixel is the same (32-bit surfaces).
bool IsOneColour(SDL_Surface* s) {
  if (s->format->BytesPerPixel != 4 || s->w < 1 || s->h < 1) return false;
  const Uint32 first = *static_cast<const Uint32*>(s->pixels);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] != first) return false;
  }
  return true;
}

}  // namespace

bool IsSafeSpriteName(const std::string& name) {
  if (name.empty() || name.size() > 200) return false;
  std::size_t segStart = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '/') {
      std::string_view seg(name.data() + segStart, i - segStart);
      if (seg.empty() || seg == "." || seg == "..") return false;
      segStart = i + 1;
      continue;
    }
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.')) return false;
  }
  return true;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path spriteDir, bool keepSurfaces,
                         Uint32 opaqueFormat, std::filesystem::path diskCacheDir)
    : renderer_(renderer),
      dir_(std::move(spriteDir)),
      keepSurfaces_(keepSurfaces),
      opaqueFormat_(opaqueFormat),
      disk_(std::move(diskCacheDir)) {}

SpriteCache::Result SpriteCache::ResultOf(const Entry& e) {
  // Art of one colour is drawn as a tinted rectangle, or from the white
  // texture tinted by its colour.
  if (e.solid) return {White(), nullptr, false, e.opaque, true, e.colour};
  return {e.texture.get(), e.rle.get(), false, e.opaque, false, {}};
}

SDL_Texture* SpriteCache::TextureFor(SDL_Surface* rle) {
  if (!rle) return nullptr;
  for (auto& [key, e] : textures_) {
    if (e.rle.get() != rle) continue;
    if (!e.texture) {
      // Decodes the RLE surface for the copy; SDL encodes it again at its next blit.
      e.texture.reset(SDL_CreateTextureFromSurface(renderer_, rle));
      if (!e.texture) return nullptr;
      SDL_SetTextureBlendMode(e.texture.get(), e.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
      e.bytes += EntryBytes(rle->w, rle->h);
      bytes_ += EntryBytes(rle->w, rle->h);
    }
    return e.texture.get();
  }
  return nullptr;
}

SDL_Texture* SpriteCache::White() {
  if (!white_) white_ = SolidTexture(renderer_, 4, 0xffffffff, 0xffffffff);
  return white_.get();
}

SDL_Texture* SpriteCache::Placeholder() {
  if (!placeholder_) {
    // Magenta and near-black cells: impossible to mistake for art.
    placeholder_ = SolidTexture(renderer_, 4, 0xffff00ff, 0xff200020);
    if (placeholder_) SDL_SetTextureScaleMode(placeholder_.get(), SDL_ScaleModeNearest);
  }
  return placeholder_.get();
}

void SpriteCache::ReportOnce(const std::string& name, const std::string& message, Log& log) {
  if (reported_.insert(name).second) log.Error(message);
}

const SpriteCache::Source& SpriteCache::SourceFor(const std::string& name, Log& log) {
  auto it = sources_.find(name);
  if (it != sources_.end()) return it->second;
  Source src;
  if (!IsSafeSpriteName(name)) {
    ReportOnce(name, "sprite name \"" + name + "\" is not a valid file name; drawing a placeholder", log);
  } else {
    auto file = dir_ / (name + ".svg");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      ReportOnce(name, "missing sprite " + file.string() + "; drawing a placeholder", log);
    } else {
      std::ostringstream ss;
      ss << in.rdbuf();
      src.svg = ss.str();
      src.hash = HashBytes(src.svg);
      src.usable = true;
    }
  }
  return sources_.emplace(name, std::move(src)).first->second;
}

SpriteCache::Result SpriteCache::Get(const std::string& name, int w, int h, uint64_t frame, Log& log) {
  Key key{name, std::clamp(w, 1, kMaxSide), std::clamp(h, 1, kMaxSide)};
  if (auto it = textures_.find(key); it != textures_.end()) {
    it->second.lastFrame = frame;
    return ResultOf(it->second);
  }
  const Source& src = SourceFor(name, log);
  if (!src.usable) return {Placeholder(), nullptr, true};
  Made made = Make(src, key);
  const Entry* e = Store(std::move(key), std::move(made), frame, log);
  if (!e) return {Placeholder(), nullptr, true};
  return ResultOf(*e);
}

SpriteCache::Made SpriteCache::Make(const Source& src, const Key& key) {
  Made made;
  const ArtKey art{src.hash, src.svg.size(), key.w, key.h};
  ArtDiskCache::Loaded loaded = disk_.Load(art);
  made.disk = std::move(loaded.read);
  if (loaded.surface) {
    made.surface = std::move(loaded.surface);
    made.solid = loaded.solid;
    made.fromDisk = true;
  } else {
    made.surface = Rasterise(src.svg, key.w, key.h);
    // A large picture of one colour (a dimming backdrop) is kept as that
    // colour, not as a screenful of equal pixels.
    if (made.surface && IsLarge(key.w, key.h) && IsOneColour(made.surface.get())) {
      SDL_Rect first{0, 0, 1, 1};
      SurfacePtr pixel(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, made.surface->format->format));
      if (pixel) {
        SDL_SetSurfaceBlendMode(made.surface.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(made.surface.get(), &first, pixel.get(), nullptr);
        made.surface = std::move(pixel);
        made.solid = true;
      }
    }
  }
  if (!made.surface) return made;
  made.opaque = IsOpaque(made.surface.get());
  // Opaque art is kept in the software target's own format (then copied with
  // plain memory copies), and stored on disk that way, so loading it needs no
  // conversion.
  if (keepSurfaces_ && !made.opaque && !made.solid) made.covered = CoveredPixels(made.surface.get());
  if (!made.solid && made.opaque && opaqueFormat_ != SDL_PIXELFORMAT_UNKNOWN &&
      made.surface->format->format != opaqueFormat_)
    if (SurfacePtr same{SDL_ConvertSurfaceFormat(made.surface.get(), opaqueFormat_, 0)}) made.surface = std::move(same);
  if (!made.fromDisk) {
    if (const Outcome saved = disk_.Save(art, made.surface.get(), made.solid); !saved) made.disk = saved;
  }
  return made;
}

// Helpers claim pictures in order and make them; the owner's thread turns
// each into a texture as soon as it is ready. Helpers wait while the pictures
// made and not yet turned into textures hold more than kInFlightBytes (one
// larger picture at a time goes alone): loading from the disk cache is much
// faster than making textures, and a screen's art would otherwise all be held
// twice at once.
constexpr std::size_t kInFlightBytes = 1u << 20;

struct SpriteCache::Batch {
  SpriteCache* cache = nullptr;
  std::vector<Key> todo;
  std::vector<const Source*> sources;
  std::vector<Made> out;
  std::vector<std::thread> threads;
  std::mutex m;  // guards what follows
  std::condition_variable changed;
  std::size_t next = 0;            // the next picture to claim
  std::vector<std::size_t> ready;  // made, waiting for their textures
  std::size_t pending = 0;         // bytes of pictures helpers claimed, not yet textures
  bool stopping = false;

  bool Large(std::size_t i) const { return IsLarge(todo[i].w, todo[i].h); }
  std::size_t Cost(std::size_t i) const { return EntryBytes(todo[i].w, todo[i].h); }
  void Work() {
    std::unique_lock lock(m);
    while (!stopping && next < todo.size()) {
      const std::size_t i = next++, cost = Cost(i);
      changed.wait(lock, [&] { return stopping || pending == 0 || pending + cost <= kInFlightBytes; });
      if (stopping) break;
      pending += cost;
      lock.unlock();
      Made made = cache->Make(*sources[i], todo[i]);
      lock.lock();
      out[i] = std::move(made);
      ready.push_back(i);
      changed.notify_all();
    }
  }
  void Join() {
    {
      std::lock_guard lock(m);
      stopping = true;
    }
    changed.notify_all();
    for (auto& t : threads) t.join();
    threads.clear();
  }
};

void SpriteCache::BatchDeleter::operator()(Batch* b) const {
  b->Join();
  delete b;
}

void SpriteCache::StartPrefetch(const std::vector<Want>& wants, uint64_t frame, Log& log) {
  batch_.reset();
  auto batch = std::unique_ptr<Batch, BatchDeleter>(new Batch);
  batch->cache = this;
  std::size_t incoming = 0;
  for (const Want& want : wants) {
    Key key{*want.name, std::clamp(want.w, 1, kMaxSide), std::clamp(want.h, 1, kMaxSide)};
    if (auto it = textures_.find(key); it != textures_.end()) {
      it->second.lastFrame = frame;  // this screen draws it: not evicted below
      continue;
    }
    if (std::find(batch->todo.begin(), batch->todo.end(), key) != batch->todo.end()) continue;
    const Source& src = SourceFor(key.name, log);
    if (!src.usable) continue;
    incoming += EntryBytes(key.w, key.h);
    batch->todo.push_back(std::move(key));
    batch->sources.push_back(&src);
  }
  if (batch->todo.empty()) return;
  // Art the new screen does not draw goes first, so the old and the new
  // screen's pictures are not held at once.
  if (Evict(frame, incoming)) ReleaseFreedMemory();
  batch->out.resize(batch->todo.size());
  unsigned hw = std::max(2u, std::thread::hardware_concurrency());
  std::size_t helpers = std::min<std::size_t>({batch->todo.size(), hw - 1, 7});
  Batch* raw = batch.get();
  for (std::size_t i = 0; i < helpers; ++i) batch->threads.emplace_back([raw] { raw->Work(); });
  batch_ = std::move(batch);
}

void SpriteCache::FinishPrefetch(uint64_t frame, Log& log) {
  if (!batch_) return;
  Batch& b = *batch_;
  std::size_t stored = 0;
  std::unique_lock lock(b.m);
  while (stored < b.todo.size()) {
    if (!b.ready.empty()) {
      const std::size_t i = b.ready.back();
      b.ready.pop_back();
      Made made = std::move(b.out[i]);
      const std::size_t cost = b.Cost(i);
      lock.unlock();
      Store(std::move(b.todo[i]), std::move(made), frame, log);
      lock.lock();
      ++stored;
      b.pending -= cost;
      b.changed.notify_all();
    } else if (b.next < b.todo.size() && !b.Large(b.next)) {
      // Lends a hand with small pictures (made and stored at once); large
      // ones are the helpers'.
      const std::size_t i = b.next++;
      lock.unlock();
      Made made = Make(*b.sources[i], b.todo[i]);
      Store(std::move(b.todo[i]), std::move(made), frame, log);
      lock.lock();
      ++stored;
    } else {
      b.changed.wait(lock);
    }
  }
  lock.unlock();
  batch_.reset();
}

const SpriteCache::Entry* SpriteCache::Store(Key key, Made made, uint64_t frame, Log& log) {
  if (!made.disk && reported_.insert(made.disk.reason()).second) log.Warning(made.disk.reason());
  if (made.fromDisk)
    ++loadedFromDisk_;
  else if (made.surface && disk_.enabled())
    diskWritten_ = true;
  SurfacePtr surface = std::move(made.surface);
  const bool opaque = made.opaque;
  SDL_Color colour{};
  TexturePtr texture;
  // Art on a software target is blitted from its surface (RLE-encoded when
  // it has transparent parts); its texture is made only if it is ever needed
  // (TextureFor). Either way the picture is held once.
  const bool blitted = surface && keepSurfaces_ && !made.solid;
  if (surface && made.solid)
    SDL_GetRGBA(*static_cast<const Uint32*>(surface->pixels), surface->format, &colour.r, &colour.g, &colour.b,
                &colour.a);
  else if (surface && !blitted)
    texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
  if (!texture && !blitted && !(surface && made.solid)) {
    std::string why =
        surface ? std::string("no texture: ") + SDL_GetError() : "not an SVG picture the rasteriser reads";
    ReportOnce(
        key.name,
        "sprite " + (dir_ / (key.name + ".svg")).string() + " could not be drawn (" + why + "); drawing a placeholder",
        log);
    sources_[key.name].usable = false;
    return nullptr;
  }
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  }
  ++rasterised_;
  Entry e;
  e.lastFrame = frame;
  e.opaque = opaque;
  e.solid = made.solid;
  e.colour = colour;
  e.texture = std::move(texture);
  if (blitted && opaque) {
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    e.rle = std::move(surface);
  } else if (blitted) {
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(surface.get(), 1);  // encoded at its first blit onto a surface
    if (blitTarget_) {
      // An empty blit maps the surface to the target, which encodes it and
      // frees its pixels, and draws nothing.
      SDL_Rect none{0, 0, 0, 0}, at{0, 0, 0, 0};
      SDL_LowerBlit(surface.get(), &none, blitTarget_, &at);
    }
    e.rle = std::move(surface);
  }
  // The texture's pixels, or the RLE surface's encoded ones.
  e.bytes = e.solid ? EntryBytes(1, 1) : e.rle && !opaque ? made.covered * 4u : EntryBytes(key.w, key.h);
  if (auto old = textures_.find(key); old != textures_.end()) bytes_ -= old->second.bytes;
  bytes_ += e.bytes;
  return &textures_.insert_or_assign(std::move(key), std::move(e)).first->second;
}

bool SpriteCache::Evict(uint64_t frame, std::size_t incoming) {
  if (bytes_ + incoming <= budget_) return false;
  std::vector<std::pair<uint64_t, Key>> stale;
  for (auto& [k, e] : textures_)
    if (e.lastFrame < frame) stale.emplace_back(e.lastFrame, k);
  std::sort(stale.begin(), stale.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [f, k] : stale) {
    if (bytes_ + incoming <= budget_) break;
    auto it = textures_.find(k);
    bytes_ -= it->second.bytes;
    textures_.erase(it);
  }
  return true;
}

void SpriteCache::EndFrame(uint64_t frame) {
  Evict(frame, 0);
  // Art not drawn for a while belongs to a screen no longer shown (or to a
  // size a scale tween passed through): it goes whatever the budget, and
  // comes back from the disk cache if it is drawn again.
  if (frame % kUnusedCheckFrames == 0)
    std::erase_if(textures_, [this, frame](const auto& kv) {
      if (kv.second.lastFrame + kUnusedFrames >= frame) return false;
      bytes_ -= kv.second.bytes;
      return true;
    });
  if (diskWritten_) {
    diskWritten_ = false;
    disk_.Trim();
  }
}

void SpriteCache::DropTextures() {
  textures_.clear();
  bytes_ = 0;
  placeholder_.reset();
  white_.reset();
}

}  // namespace ovr
