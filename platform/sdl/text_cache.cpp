/*
 * Turns styled text into pictures with SDL_ttf and keeps one finished label per owner, so
 * unchanged text is not rendered again. Get and Prefetch both pass through FontsFor, RenderWith
 * and Store; Prefetch merely spreads the rendering over threads. Measure and FitPx use the same
 * fonts and rendering to find a size that fits a box, and touch no label. Fonts sit in a list
 * ordered by last use, while labels and fitted sizes carry the frame that last asked for them.
 * EndFrame drops whatever the current frame did not ask for, so callers ask again every frame.
 */
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <thread>

#include "platform/log.h"

namespace ovr {
namespace {

// Each combination of weight, pixel size and outline width is a separately opened font, so this
// bounds open fonts, not font files.
constexpr std::size_t kMaxFonts = 16;
constexpr int kMaxPx = 512;
// Limits both the warnings and the memory of reported_, for text that changes constantly.
constexpr std::size_t kMaxReported = 64;
constexpr int kUnhintedFromPx = 28;

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

int WrappedAlign(TextAlign a) {
  switch (a) {
    case TextAlign::Left:
      return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right:
      return TTF_WRAPPED_ALIGN_RIGHT;
    case TextAlign::Center:
      break;
  }
  return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

// Decides whether a cached label or fitted size can be reused, so a field that changes the picture
// has to be compared here or stale pictures stay on screen.
bool TextStyle::operator==(const TextStyle& o) const {
  return text == o.text && px == o.px && bold == o.bold && outlinePx == o.outlinePx && SameColor(color, o.color) &&
         SameColor(outline, o.outline) && wrapPx == o.wrapPx && align == o.align;
}

LabelFonts LabelFontFiles(const std::filesystem::path& fontDir) {
  return {fontDir / "DejaVuSans.ttf", fontDir / "DejaVuSans-Bold.ttf"};
}

// Both weights are opened once here, so a missing font file fails at creation rather than at the
// first label. If TTF_Init itself fails, no cache has been built yet, and so no TTF_Quit runs.
Result<std::unique_ptr<TextCache>> TextCache::Create(SDL_Renderer* renderer, const std::filesystem::path& fontDir,
                                                     bool keepSurfaces) {
  if (TTF_Init() != 0) return Failure(std::string("SDL2_ttf could not start: ") + TTF_GetError());
  const LabelFonts files = LabelFontFiles(fontDir);
  std::unique_ptr<TextCache> cache(new TextCache(renderer, files.regular, files.bold, keepSurfaces));
  for (bool bold : {false, true}) {
    if (!cache->Font(bold, 36, 0)) {
      const auto& file = bold ? cache->boldFile_ : cache->regularFile_;
      // The cache's destructor balances TTF_Init.
      return Failure("cannot open the font " + file.string() + " (" + TTF_GetError() +
                     "); install the package fonts-dejavu-core (apt-get install fonts-dejavu-core)");
    }
  }
  return cache;
}

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path regular, std::filesystem::path bold,
                     bool keepSurfaces)
    : renderer_(renderer), regularFile_(std::move(regular)), boldFile_(std::move(bold)), keepSurfaces_(keepSurfaces) {}

// Fonts have to be closed before TTF_Quit shuts the library down; left to the members' own
// destruction they would be closed after it.
TextCache::~TextCache() {
  labels_.clear();
  fonts_.clear();
  TTF_Quit();
}

// Moves a hit to the front of the list, which makes the back the least recently used. Splicing
// moves the node without reopening the font, so pointers handed out earlier stay valid until
// TrimFonts removes that entry. Returns nullptr when the file can't be opened, and caches nothing
// then.
TTF_Font* TextCache::Font(bool bold, int px, int outline, bool mayEvict) {
  FontKey key{bold, px, outline};
  for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
    if (it->first == key) {
      fonts_.splice(fonts_.begin(), fonts_, it);
      return fonts_.front().second.get();
    }
  }
  FontPtr font(TTF_OpenFont((bold ? boldFile_ : regularFile_).c_str(), px));
  if (!font) return nullptr;
  // The outline is a setting of the open font, which is why it is part of the key and why letters
  // and edge use two fonts.
  if (outline > 0) TTF_SetFontOutline(font.get(), outline);
  // Hinting sharpens small text; large labels look the same without it and
  // render about a third faster.
  if (px >= kUnhintedFromPx) TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
  fonts_.emplace_front(key, std::move(font));
  TTF_Font* raw = fonts_.front().second.get();
  if (mayEvict) TrimFonts();
  return raw;
}

void TextCache::TrimFonts() {
  // The fonts just used are at the front.
  while (fonts_.size() > kMaxFonts) fonts_.pop_back();
}

// With mayEvict false the list may grow past kMaxFonts, and the caller has to call TrimFonts once
// it no longer uses the pointers.
TextCache::Fonts TextCache::FontsFor(const TextStyle& s, bool mayEvict) {
  int px = std::clamp(s.px, 1, kMaxPx);
  // The outline is held to half the letter size: 8 px text asking for a 6 px outline gets 4.
  // RenderWith and Measure repeat this clamp and must agree with it, as the edge font is opened
  // with this width.
  int outline = std::clamp(s.outlinePx, 0, px / 2);
  Fonts f;
  f.fill = Font(s.bold, px, 0, false);
  if (f.fill && outline > 0) f.edge = Font(s.bold, px, outline, false);
  if (mayEvict) TrimFonts();
  return f;
}

// Uses nothing but its arguments, which lets Prefetch run it on several threads. If the edge can't
// be rendered, the plain letters are returned.
SurfacePtr TextCache::RenderWith(const Fonts& fonts, const TextStyle& s) {
  if (!fonts.fill) return nullptr;
  int px = std::clamp(s.px, 1, kMaxPx);
  int outline = std::clamp(s.outlinePx, 0, px / 2);
  int wrap = std::max(0, s.wrapPx);
  // Alignment is also stored in the font, which labels of different alignment share, so it is set
  // before each rendering.
  TTF_SetFontWrappedAlign(fonts.fill, WrappedAlign(s.align));
  SDL_Color c = s.color;
  // Letters are drawn fully opaque whatever the style's alpha; the outline keeps its own.
  c.a = 255;
  SurfacePtr body(TTF_RenderUTF8_Blended_Wrapped(fonts.fill, s.text.c_str(), c, static_cast<Uint32>(wrap)));
  if (!body || outline == 0 || !fonts.edge) return body;

  TTF_SetFontWrappedAlign(fonts.edge, WrappedAlign(s.align));
  // The edge picture is wider by the outline on both sides, so a wrap of 200 with an outline of 3
  // becomes 206. Zero stays zero, which breaks at newlines alone.
  Uint32 edgeWrap = wrap > 0 ? static_cast<Uint32>(wrap + 2 * outline) : 0;
  SurfacePtr out(TTF_RenderUTF8_Blended_Wrapped(fonts.edge, s.text.c_str(), s.outline, edgeWrap));
  if (!out) return body;
  SDL_SetSurfaceBlendMode(body.get(), SDL_BLENDMODE_BLEND);
  SDL_Rect at{outline, outline, body->w, body->h};
  SDL_BlitSurface(body.get(), nullptr, out.get(), &at);
  return out;
}

// The owner is just a key and is never dereferenced. The returned pointers belong to the label and
// end when it is replaced or dropped. Empty text removes the owner's label.
TextCache::Drawn TextCache::Get(const void* owner, const TextStyle& style, uint64_t frame, Log& log) {
  if (style.text.empty() || style.px <= 0) {
    labels_.erase(owner);
    return {};
  }
  if (auto it = labels_.find(owner); it != labels_.end() && it->second.Made() && it->second.style == style) {
    Label& label = it->second;
    label.lastFrame = frame;
    return {label.texture.get(), label.rle.get(), label.w, label.h};
  }
  return Store(owner, style, RenderWith(FontsFor(style, true), style), frame, log);
}

// Replaces the owner's label, or removes it when rendering or texture creation failed, so the next
// Get tries again.
TextCache::Drawn TextCache::Store(const void* owner, const TextStyle& style, SurfacePtr surface, uint64_t frame,
                                  Log& log) {
  Label& label = labels_[owner];
  label.lastFrame = frame;
  label.texture.reset();
  label.rle.reset();
  // On a software target the label is kept as its RLE surface alone: most
  // labels are only ever blitted, and a texture would hold them twice.
  if (surface && !keepSurfaces_) label.texture = MakeTexture(surface.get());
  if (!surface || (!keepSurfaces_ && !label.texture)) {
    if (reported_.size() < kMaxReported && reported_.insert(style.text).second)
      log.Warning("text \"" + style.text + "\" could not be drawn: " + TTF_GetError());
    labels_.erase(owner);
    return {};
  }
  label.style = style;
  label.w = surface->w;
  label.h = surface->h;
  if (keepSurfaces_) {
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(surface.get(), 1);
    label.rle = std::move(surface);
  }
  ++rendered_;
  return {label.texture.get(), label.rle.get(), label.w, label.h};
}

TexturePtr TextCache::MakeTexture(SDL_Surface* surface) {
  TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
  if (texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
  }
  return texture;
}

SDL_Texture* TextCache::TextureFor(const void* owner) {
  auto it = labels_.find(owner);
  if (it == labels_.end()) return nullptr;
  Label& label = it->second;
  // Decodes the RLE surface for the copy; SDL encodes it again at its next blit.
  if (!label.texture && label.rle) label.texture = MakeTexture(label.rle.get());
  return label.texture.get();
}

void TextCache::Prefetch(const std::vector<std::pair<const void*, TextStyle>>& labels, uint64_t frame, Log& log) {
  struct Job {
    const void* owner;
    const TextStyle* style;
    Fonts fonts;
    SurfacePtr out;
    std::size_t group;
  };
  std::vector<Job> jobs;
  std::vector<TTF_Font*> groups;  // labels that share a font share a thread
  for (auto& [owner, style] : labels) {
    if (style.text.empty() || style.px <= 0) continue;
    // A label skipped here keeps its old lastFrame, so it still needs a Get in this frame to
    // survive EndFrame.
    if (auto it = labels_.find(owner); it != labels_.end() && it->second.Made() && it->second.style == style) continue;
    // Eviction waits until the end, because the jobs hold raw pointers to these fonts.
    Fonts fonts = FontsFor(style, false);
    auto g = std::find(groups.begin(), groups.end(), fonts.fill);
    if (g == groups.end()) g = groups.insert(groups.end(), fonts.fill);
    jobs.push_back({owner, &style, fonts, nullptr, static_cast<std::size_t>(g - groups.begin())});
  }
  if (groups.size() >= 2) {
    // FreeType renders with separate faces on separate threads; each font is
    // used by one thread only.
    unsigned hw = std::max(2u, std::thread::hardware_concurrency());
    // Groups are dealt out by remainder: with 8 groups and 6 threads, the calling thread takes
    // groups 0 and 6. An edge font follows its fill font, as both share weight and size.
    std::size_t threads = std::min<std::size_t>({groups.size(), hw, 6});
    auto work = [&jobs, threads](std::size_t t) {
      for (Job& j : jobs)
        if (j.group % threads == t) j.out = RenderWith(j.fonts, *j.style);
    };
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) helpers.emplace_back(work, t);
    work(0);
    for (auto& h : helpers) h.join();
  } else {
    for (Job& j : jobs) j.out = RenderWith(j.fonts, *j.style);
  }
  // Storing happens after the join, on the calling thread, since it uses the renderer and the
  // unlocked label map.
  for (Job& j : jobs) Store(j.owner, *j.style, std::move(j.out), frame, log);
  TrimFonts();
}

void TextCache::EndFrame(uint64_t frame) {
  std::erase_if(labels_, [frame](const auto& kv) { return kv.second.lastFrame != frame; });
  std::erase_if(fits_, [frame](const auto& kv) { return kv.second.lastFrame != frame; });
}

// Fitted sizes hold no textures and are kept.
void TextCache::DropTextures() { labels_.clear(); }

SDL_Point TextCache::Measure(const TextStyle& style) {
  if (style.text.empty() || style.px <= 0) return {0, 0};
  // Drawn as the label is, outline included: the outline is wrapped on its
  // own, a little wider, and may break a line that the letters keep.
  Fonts fonts = FontsFor(style, true);
  SurfacePtr surface = RenderWith(fonts, style);
  if (!surface) return {0, 0};
  const int outline = fonts.edge ? std::clamp(style.outlinePx, 0, std::clamp(style.px, 1, kMaxPx) / 2) : 0;
  // The outline only rims the letters; the body is what must fit.
  SDL_Point size{surface->w - 2 * outline, surface->h - 2 * outline};
  // Wrapping breaks a word too long for the box inside it: count such a
  // word at its whole width, as it overflows the box for a reader.
  std::size_t start = 0;
  while (start < style.text.size()) {
    std::size_t end = style.text.find_first_of(" \n", start);
    if (end == std::string::npos) end = style.text.size();
    if (end > start) {
      const std::string word = style.text.substr(start, end - start);
      int w = 0, h = 0;
      // A 130 px word in a 100 px wrap thus reports a width of 130, which makes FitPx try a
      // smaller size.
      if (TTF_SizeUTF8(fonts.fill, word.c_str(), &w, &h) == 0) size.x = std::max(size.x, w);
      if (fonts.edge && TTF_SizeUTF8(fonts.edge, word.c_str(), &w, &h) == 0) size.x = std::max(size.x, w - 2 * outline);
    }
    start = end + 1;
  }
  return size;
}

// Returns floorPx, without measuring it, when no larger size fits. A style already at or below the
// floor comes back unchanged.
int TextCache::FitPx(const void* owner, const TextStyle& style, int boxW, int boxH, int floorPx, uint64_t frame) {
  if (style.px <= floorPx) return style.px;
  auto [it, added] = fits_.try_emplace(owner);
  Fit& fit = it->second;
  fit.lastFrame = frame;
  if (!added && fit.style == style && fit.boxW == boxW && fit.boxH == boxH && fit.floorPx == floorPx) return fit.px;
  fit.style = style;
  fit.boxW = boxW;
  fit.boxH = boxH;
  fit.floorPx = floorPx;
  auto fits = [&](int px) {
    TextStyle at = style;
    at.px = px;
    SDL_Point size = Measure(at);
    return size.x <= boxW && size.y <= boxH;
  };
  if (fits(style.px)) return fit.px = style.px;
  // The largest size that fits (a smaller size never takes more room).
  int lo = floorPx, hi = style.px - 1;
  while (lo < hi) {
    // Rounds up so that the search ends: with lo 26 and hi 27, rounding down would test 26 again
    // and again.
    int mid = (lo + hi + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return fit.px = lo;
}

}  // namespace ovr
