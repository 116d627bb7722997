#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/sdl/fill_shape.h"
#include "platform/sdl/release_memory.h"
#include "platform/setting_keys.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {
namespace {

// While its scale changes, an element scaled by `s` is rasterised for the
// next step of 2^(1/4) at or above s, so a scale tween makes a handful of
// textures, not one per frame; once its scale holds still it is rasterised
// at exactly its drawn size and copied 1:1.
float Quantise(float s) {
  if (std::fabs(s - 1.0f) < 1e-4f) return 1.0f;
  if (s <= 0) return 0.0f;
  return std::exp2(std::ceil(std::log2(s) * 4.0f - 1e-3f) / 4.0f);
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

Uint32 TargetFormat(const RendererConfig& config) {
  SDL_Surface* target = config.softwareTarget ? config.softwareTarget() : nullptr;
  return target ? target->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
}

// The whole pixels a rectangle turned by `angle` degrees about `pivot` (from
// its corner) may touch, with a margin for the rotation's rounding.
SDL_Rect TurnedBounds(const SDL_FRect& r, SDL_FPoint pivot, double angle) {
  constexpr int kMargin = 2;
  const double rad = angle * 3.14159265358979 / 180.0;
  const double cs = std::cos(rad), sn = std::sin(rad);
  const double cx = r.x + pivot.x, cy = r.y + pivot.y;
  double x0 = 1e30, y0 = 1e30, x1 = -1e30, y1 = -1e30;
  for (double x : {static_cast<double>(r.x), static_cast<double>(r.x) + r.w})
    for (double y : {static_cast<double>(r.y), static_cast<double>(r.y) + r.h}) {
      double dx = x - cx, dy = y - cy;
      double rx = cx + dx * cs - dy * sn, ry = cy + dx * sn + dy * cs;
      x0 = std::min(x0, rx), x1 = std::max(x1, rx), y0 = std::min(y0, ry), y1 = std::max(y1, ry);
    }
  // Far outside any output: keep the integers in range.
  auto clampInt = [](double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); };
  int ix0 = clampInt(std::floor(x0)) - kMargin, iy0 = clampInt(std::floor(y0)) - kMargin;
  int ix1 = clampInt(std::ceil(x1)) + kMargin, iy1 = clampInt(std::ceil(y1)) + kMargin;
  return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// A colour seen through its element's fade.
Color Faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}

Color TintedBy(Color tint, SDL_Color c) {
  return {tint.r * c.r / 255.0f, tint.g * c.g / 255.0f, tint.b * c.b / 255.0f, tint.a * c.a / 255.0f};
}

void Tint(SDL_Texture* tex, Color c) {
  SDL_SetTextureColorMod(tex, Channel(c.r), Channel(c.g), Channel(c.b));
  SDL_SetTextureAlphaMod(tex, Channel(c.a));
}

}  // namespace

void CurrentTargetSize(SDL_Renderer* renderer, int& w, int& h) {
  w = h = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
    SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  else
    SDL_GetRendererOutputSize(renderer, &w, &h);
}

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SDL_Renderer* renderer, const RendererConfig& config,
                                                 std::string& error) {
  if (!renderer) {
    error = "no SDL renderer";
    return nullptr;
  }
  auto text = TextCache::Create(renderer, config.fontDir, error, static_cast<bool>(config.softwareTarget));
  if (!text) return nullptr;
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, config, std::move(text)));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const RendererConfig& config, std::unique_ptr<TextCache> text)
    : renderer_(renderer),
      config_(config),
      sprites_(renderer, config.spriteDir, static_cast<bool>(config.softwareTarget), TargetFormat(config),
               config.artCacheDir),
      text_(std::move(text)) {
  items_.reserve(512);
}

RenderStats SdlRenderer::stats() const {
  RenderStats s;
  s.frames = frame_;
  s.itemsLastFrame = itemsLastFrame_;
  s.spritesRasterised = sprites_.rasterised();
  s.textsRendered = text_->rendered();
  s.placeholdersDrawn = placeholders_;
  s.spriteBytes = sprites_.bytes();
  s.stretchedLastFrame = stretchedLastFrame_;
  s.fullClears = clears_;
  s.wholeRedraws = wholeRedraws_;
  s.partialRedraws = partialRedraws_;
  s.unchangedFrames = unchangedFrames_;
  return s;
}

void SdlRenderer::DropTextures() {
  recordValid_ = false;  // a lost device may have lost the output's pixels too
  sprites_.DropTextures();
  text_->DropTextures();
}

void SdlRenderer::TakeDrawOrder(World& world) {
  const std::vector<DrawItem>& order = world.input().DrawOrder();
  const auto& token = world.input().drawOrderToken();
  if (!itemsToken_.owner_before(token) && !token.owner_before(itemsToken_)) return;
  // Elements leaving the list keep what was seen of them for a while (see
  // ScaleSteady); the list is built again only when the tree changed.
  for (std::size_t i = 0; i < items_.size(); ++i) departed_.insert_or_assign(items_[i].element, seen_[i]);
  items_ = order;
  itemsToken_ = token;
  seen_.assign(items_.size(), SeenScale{});
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Element& e = *items_[i].element;
    auto it = departed_.find(&e);
    // The held token tells a new element at a freed one's address from the old one.
    const auto& life = e.lifeToken();
    if (it == departed_.end() || it->second.token.owner_before(life) || life.owner_before(it->second.token)) {
      seen_[i].token = life;
      seen_[i].fresh = true;
    } else {
      seen_[i] = std::move(it->second);
    }
    if (it != departed_.end()) departed_.erase(it);
  }
}

bool SdlRenderer::ScaleSteady(std::size_t i, Vec2 scale) {
  // An element seen for the first time is taken as standing still: most of a
  // new screen does, and is then rasterised once.
  SeenScale& seen = seen_[i];
  const bool steady = seen.fresh || (seen.frame + 1 == frame_ && seen.scale.x == scale.x && seen.scale.y == scale.y);
  seen.fresh = false;
  seen.scale = scale;
  seen.frame = frame_;
  return steady;
}

Vec3 SdlRenderer::ViewScale(const Element& e, bool screenSpace) const {
  // A camera zoomed in (a smaller orthographic size) shows everything larger.
  const float zoom = !screenSpace && camera_.Scale() > 0 ? 1 / camera_.Scale() : 1;
  Vec3 sc = e.worldScale();
  return {sc.x * zoom, sc.y * zoom, sc.z};
}

SdlRenderer::Placement SdlRenderer::Place(const Element& e, bool screenSpace, bool steady) const {
  Placement p;
  Vec3 pos = e.worldPosition();
  Vec3 sc = ViewScale(e, screenSpace);
  // World to screen through the main camera, then screen to output pixels.
  Vec2 c = letterbox_.ToOutput(screenSpace ? Vec2{pos.x, pos.y} : camera_.WorldToScreen({pos.x, pos.y}));
  float ax = std::fabs(sc.x), ay = std::fabs(sc.y), k = letterbox_.scale;
  p.cx = c.x;
  p.cy = c.y;
  p.w = e.size().x * ax * k;
  p.h = e.size().y * ay * k;
  p.sx = ax;
  p.sy = ay;
  p.sizeX = e.size().x;
  p.qx = steady ? ax : Quantise(ax);
  p.qy = steady ? ay : Quantise(ay);
  p.rasterW = static_cast<int>(std::lround(e.size().x * k * p.qx));
  p.rasterH = static_cast<int>(std::lround(e.size().y * k * p.qy));
  p.angle = e.rotation();
  p.flipX = sc.x < 0;
  p.flipY = sc.y < 0;
  return p;
}

void SdlRenderer::Draw(World& world, DrawMode mode) {
  ++frame_;
  int w = 0, h = 0;
  CurrentTargetSize(renderer_, w, h);
  letterbox_ = Letterbox::Fit(w, h);
  camera_ = world.input().camera();
  // Large text: every label 1.25 times its size, still shrunk to fit its box.
  const float textScale = world.settings().Get(setting::kTextSize) == setting::kTextLarge ? kLargeTextScale : 1.0f;
  if (textScale != textScale_) {
    textScale_ = textScale;
    mode = DrawMode::Whole;
  }

  canvas_ = SDL_Rect{letterbox_.contentX(), letterbox_.contentY(), letterbox_.contentW(), letterbox_.contentH()};
  // Not while drawing into a texture (an offscreen screenshot of a window).
  soft_ = config_.softwareTarget && !SDL_GetRenderTarget(renderer_) ? config_.softwareTarget() : nullptr;
  if (soft_ && (soft_->w != w || soft_->h != h)) soft_ = nullptr;
  sprites_.setBlitTarget(soft_);

  stretched_ = 0;
  TakeDrawOrder(world);
  itemsLastFrame_ = items_.size();
  const uint64_t rasterisedBefore = sprites_.rasterised();
  Log& log = world.log();
  // First where everything goes and which art it needs, so that new art is
  // rasterised in one parallel batch; then the drawing, in order.
  placements_.clear();
  wants_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const DrawItem& item = items_[i];
    Vec3 sc = ViewScale(*item.element, item.screenSpace);
    Placement p = Place(*item.element, item.screenSpace, ScaleSteady(i, {sc.x, sc.y}));
    p.alpha = item.element->worldAlpha();
    placements_.push_back(p);
    if (p.rasterW < 1 || p.rasterH < 1) continue;
    if (item.sprite && !item.sprite->sprite().empty()) wants_.push_back({&item.sprite->sprite(), p.rasterW, p.rasterH});
    if (item.image && !item.image->sprite().empty()) wants_.push_back({&item.image->sprite(), p.rasterW, p.rasterH});
  }
  // New art rasterises on helper threads while this one renders new text.
  // Forget elements no longer drawn now and then (their address may be reused).
  if (frame_ % 64 == 0) departed_.clear();
  sprites_.StartPrefetch(wants_, frame_, log);
  textWants_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    TextStyle style;
    if (items_[i].text && StyleFor(placements_[i], *items_[i].text, style))
      textWants_.emplace_back(items_[i].text, std::move(style));
  }
  text_->Prefetch(textWants_, frame_, log);
  if (recordLabels_) ListLabels();
  sprites_.FinishPrefetch(frame_, log);
  Measure(log);

  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  whole_ = NeedsWhole(mode, target, w, h);
  if (whole_) {
    damage_.assign(1, SDL_Rect{0, 0, w, h});
    DrawWhole(log);
    ++wholeRedraws_;
  } else if (damage_.empty()) {
    ++unchangedFrames_;
  } else {
    DrawDamage(log);
    ++partialRedraws_;
  }
  // A whole frame on another target (an offscreen screenshot) leaves the
  // record of the frame on the usual one, whose pixels it did not touch.
  if (mode == DrawMode::Changes || target == recordTarget_) {
    std::swap(feet_, feetBefore_);
    std::swap(looks_, looksBefore_);
    recordValid_ = true;
    recordTarget_ = target;
    recordW_ = w;
    recordH_ = h;
    recordSurface_ = soft_;
  }

  SDL_RenderSetClipRect(renderer_, nullptr);
  if (soft_) SDL_SetClipRect(soft_, nullptr);
  soft_ = nullptr;
  sprites_.setBlitTarget(nullptr);
  stretchedLastFrame_ = stretched_;
  sprites_.EndFrame(frame_);
  text_->EndFrame(frame_);
  if (sprites_.rasterised() != rasterisedBefore) ReleaseFreedMemory();
}

void SdlRenderer::DrawEntry(std::size_t i, Log& log) {
  const DrawItem& item = items_[i];
  const Placement& p = placements_[i];
  if (item.sprite && !item.sprite->sprite().empty()) {
    Placement sp = p;
    sp.flipX = sp.flipX != item.sprite->flipX();
    DrawPicture(sp, item.sprite->sprite(), Faded(item.sprite->color(), p.alpha), FillMethod::None, 0, 1, log);
  }
  if (item.image) {
    const Image& im = *item.image;
    DrawPicture(p, im.sprite(), Faded(im.color(), p.alpha), im.fillMethod(), im.fillOrigin(), im.fillAmount(), log);
  }
  if (item.text) DrawText(p, *item.text, log);
}

void SdlRenderer::Measure(Log& log) {
  feet_.resize(items_.size());
  looks_.resize(items_.size());
  std::size_t t = 0;  // textWants_ holds the shown labels in draw order
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const DrawItem& item = items_[i];
    Look& k = looks_[i];
    k.p = placements_[i];
    k.sprite = item.sprite && !item.sprite->sprite().empty();
    k.spriteArt = k.sprite ? item.sprite->spriteId() : NameId{};
    k.spriteTint = k.sprite ? item.sprite->color() : Color{};
    k.spriteFlip = k.sprite && item.sprite->flipX();
    k.image = item.image != nullptr;
    k.imageArt = k.image ? item.image->spriteId() : NameId{};
    k.imageTint = k.image ? item.image->color() : Color{};
    k.fill = k.image ? item.image->fillMethod() : FillMethod::None;
    k.origin = k.image ? item.image->fillOrigin() : 0;
    k.amount = k.image ? item.image->fillAmount() : 1;
    k.text = t < textWants_.size() && textWants_[t].first == item.text;
    k.style = k.text ? textWants_[t++].second : TextStyle{};
    k.textAlpha = k.text ? Channel(item.text->color().a) : Uint8{0};

    feet_[i] = Footprint{item.element};
    measuring_ = &feet_[i];
    DrawEntry(i, log);
    measuring_ = nullptr;
  }
}

bool SdlRenderer::NeedsWhole(DrawMode mode, SDL_Texture* target, int w, int h) {
  damage_.clear();
  if (mode == DrawMode::Whole || !recordValid_ || target != recordTarget_ || w != recordW_ || h != recordH_ ||
      soft_ != recordSurface_)
    return true;
  // At most this many rectangles are drawn and presented one by one; more are joined.
  constexpr std::size_t kMaxRects = 16;
  finder_.Find(
      feetBefore_, feet_, [this](std::size_t b, std::size_t n) { return looksBefore_[b] == looks_[n]; }, canvas_,
      kMaxRects, damage_);
  if (damage_.empty()) return false;
  // A surface or a texture keeps its pixels from one frame to the next; a
  // GPU's back buffer does not.
  if (!soft_ && !target) return true;
  // Past about half the canvas, one whole frame costs less than the pieces.
  const int64_t canvasArea = static_cast<int64_t>(canvas_.w) * canvas_.h;
  return Area(damage_) * 2 > canvasArea;
}

void SdlRenderer::DrawWhole(Log& log) {
  ClearOutput(log);
  clip_ = canvas_;
  SDL_RenderSetClipRect(renderer_, &canvas_);
  for (std::size_t i = 0; i < items_.size(); ++i) DrawEntry(i, log);
}

void SdlRenderer::DrawDamage(Log& log) {
  // Each rectangle is painted as the whole frame would paint it: the bar
  // colour unless an opaque picture covers the canvas, then every item that
  // reaches into it, clipped to it.
  const bool covered = !items_.empty() && CoversCanvas(items_.front(), placements_.front(), log);
  const SDL_Color& bar = config_.barColor;
  for (const SDL_Rect& r : damage_) {
    clip_ = r;
    SDL_RenderSetClipRect(renderer_, &r);
    queued_ = true;
    if (!covered) {
      SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(renderer_, &r);
    }
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (Intersects(feet_[i].bounds, r)) DrawEntry(i, log);
  }
}

bool SdlRenderer::CoversCanvas(const DrawItem& item, const Placement& p, Log& log) {
  const std::string* sprite = nullptr;
  Color tint;
  if (item.sprite && !item.sprite->sprite().empty()) {
    sprite = &item.sprite->sprite();
    tint = Faded(item.sprite->color(), p.alpha);
  } else if (item.image && !item.image->sprite().empty()) {
    const Image& im = *item.image;
    if (im.fillMethod() != FillMethod::None && im.fillAmount() < 1.0f) return false;
    sprite = &im.sprite();
    tint = Faded(im.color(), p.alpha);
  }
  if (!sprite || tint.a < 1.0f || p.angle != 0 || p.rasterW < 1 || p.rasterH < 1) return false;
  auto got = sprites_.Get(*sprite, p.rasterW, p.rasterH, frame_, log);
  if ((!got.texture && !got.rle) || !got.opaque || got.placeholder) return false;
  int tw = got.rle ? got.rle->w : 0, th = got.rle ? got.rle->h : 0;
  if (got.texture) SDL_QueryTexture(got.texture, nullptr, nullptr, &tw, &th);
  // The rectangle it will be copied to, rounded as the copy rounds it.
  SDL_Rect d = UprightDst(p, tw, th, SDL_Rect{0, 0, tw, th}, UnitRect{});
  return d.x <= canvas_.x && d.y <= canvas_.y && d.x + d.w >= canvas_.x + canvas_.w &&
         d.y + d.h >= canvas_.y + canvas_.h;
}

void SdlRenderer::ClearOutput(Log& log) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color& bar = config_.barColor;
  SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  queued_ = true;
  if (items_.empty() || !CoversCanvas(items_.front(), placements_.front(), log)) {
    SDL_RenderClear(renderer_);
    ++clears_;
    return;
  }
  // An opaque picture covers the whole canvas at once: only the bars beside
  // it need their colour.
  const int ow = letterbox_.outputW, oh = letterbox_.outputH;
  const SDL_Rect bars[] = {{0, 0, ow, canvas_.y},
                           {0, canvas_.y + canvas_.h, ow, oh - canvas_.y - canvas_.h},
                           {0, canvas_.y, canvas_.x, canvas_.h},
                           {canvas_.x + canvas_.w, canvas_.y, ow - canvas_.x - canvas_.w, canvas_.h}};
  for (const SDL_Rect& r : bars)
    if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderer::DrawPicture(const Placement& p, const std::string& sprite, Color tint, FillMethod fill, int origin,
                              float amount, Log& log) {
  if (tint.a <= 0 || p.w < 0.5f || p.h < 0.5f || p.rasterW < 1 || p.rasterH < 1) return;
  SDL_Texture* tex = nullptr;
  SDL_Surface* rle = nullptr;
  bool opaque = false;
  SpriteCache::Result got;
  if (!sprite.empty()) got = sprites_.Get(sprite, p.rasterW, p.rasterH, frame_, log);
  // Art of one colour (a dimming backdrop) is drawn as that colour, tinted.
  if (got.solid) tint = TintedBy(tint, got.colour);
  if (sprite.empty() || got.solid) {
    // An image without a sprite is a plain tinted rectangle.
    if (fill != FillMethod::Radial360 && p.angle == 0) {
      UnitRect part = LinearFillRect(fill, origin, amount);
      if (part.empty()) return;
      float left = p.cx - p.w / 2, top = p.cy - p.h / 2;
      float u0 = p.flipX ? 1 - part.x1 : part.x0, u1 = p.flipX ? 1 - part.x0 : part.x1;
      float v0 = p.flipY ? 1 - part.y1 : part.y0, v1 = p.flipY ? 1 - part.y0 : part.y1;
      int x0 = static_cast<int>(std::lround(left + u0 * p.w)), x1 = static_cast<int>(std::lround(left + u1 * p.w));
      int y0 = static_cast<int>(std::lround(top + v0 * p.h)), y1 = static_cast<int>(std::lround(top + v1 * p.h));
      SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
      if (measuring_) return measuring_->Add(r, true);
      SDL_Color c = ToSdl(tint);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(renderer_, &r);
      queued_ = true;
      return;
    }
    tex = sprites_.White();
  } else {
    tex = got.texture;
    rle = got.rle;
    opaque = got.opaque;
    if (got.placeholder) {
      if (measuring_) ++placeholders_;
      tint = Color{1, 1, 1, 1};  // always visible, whatever the tint
    }
  }
  if (!tex && !rle) return;
  // Opaque art at full alpha is copied, not blended: several times faster for
  // a full-screen background on the software renderer.
  const SDL_BlendMode blend = opaque && tint.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (fill == FillMethod::Radial360) {
    if (amount >= 1.0f) return CopyQuad(tex, rle, p, UnitRect{}, tint, blend);
    auto fan = RadialFillFan(origin, amount);
    if (fan.size() < 3 || !(tex || (tex = sprites_.TextureFor(rle)))) return;
    SDL_SetTextureBlendMode(tex, blend);
    DrawFan(tex, p, fan, tint);
    return;
  }
  UnitRect part = LinearFillRect(fill, origin, amount);
  if (!part.empty()) CopyQuad(tex, rle, p, part, tint, blend);
}

void SdlRenderer::Blit(SDL_Surface* rle, const SDL_Rect& src, const SDL_Rect& dst) {
  if (measuring_) return measuring_->Add(dst, true);
  if (queued_) {
    SDL_RenderFlush(renderer_);
    queued_ = false;
    // The renderer sets the surface's clip as it draws; blits keep to the
    // rectangle being drawn.
    SDL_SetClipRect(soft_, &clip_);
  }
  SDL_Rect s = src, d = dst;
  SDL_BlitSurface(rle, &s, soft_, &d);
}

SDL_Rect SdlRenderer::UprightDst(const Placement& p, int tw, int th, const SDL_Rect& src, const UnitRect& part) {
  float left = p.cx - p.w / 2, top = p.cy - p.h / 2;
  if (std::fabs(p.w - static_cast<float>(tw)) < 1.0f && std::fabs(p.h - static_cast<float>(th)) < 1.0f)
    return {static_cast<int>(std::lround(left)) + src.x, static_cast<int>(std::lround(top)) + src.y, src.w, src.h};
  int x0 = static_cast<int>(std::lround(left + part.x0 * p.w)),
      x1 = static_cast<int>(std::lround(left + part.x1 * p.w));
  int y0 = static_cast<int>(std::lround(top + part.y0 * p.h)), y1 = static_cast<int>(std::lround(top + part.y1 * p.h));
  return {x0, y0, x1 - x0, y1 - y0};
}

void SdlRenderer::CopyQuad(SDL_Texture* tex, SDL_Surface* rle, const Placement& p, const UnitRect& part, Color tint,
                           SDL_BlendMode blend) {
  // Art kept for blitting gets its texture the first time it is drawn otherwise.
  int tw = rle ? rle->w : 0, th = rle ? rle->h : 0;
  if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  // Mirroring moves the shown part to the other side as well as flipping it.
  float u0 = p.flipX ? 1 - part.x1 : part.x0, u1 = p.flipX ? 1 - part.x0 : part.x1;
  float v0 = p.flipY ? 1 - part.y1 : part.y0, v1 = p.flipY ? 1 - part.y0 : part.y1;
  SDL_Rect src{static_cast<int>(std::lround(part.x0 * tw)), static_cast<int>(std::lround(part.y0 * th)), 0, 0};
  src.w = static_cast<int>(std::lround(part.x1 * tw)) - src.x;
  src.h = static_cast<int>(std::lround(part.y1 * th)) - src.y;
  if (src.w <= 0 || src.h <= 0) return;
  float left = p.cx - p.w / 2, top = p.cy - p.h / 2;
  if (p.angle == 0 && !p.flipX && !p.flipY) {
    // Whole output pixels. Art rasterised at its drawn size takes the source
    // rectangle's own size at the rounded corner, so it is copied 1:1 (each
    // edge rounded on its own could make it a pixel wider or narrower).
    SDL_Rect dst = UprightDst(p, tw, th, src, part);
    const bool oneToOne = dst.w == src.w && dst.h == src.h;
    if (measuring_) {
      if (!oneToOne) ++stretched_;
      return measuring_->Add(dst, oneToOne);
    }
    bool plain = Channel(tint.r) == 255 && Channel(tint.g) == 255 && Channel(tint.b) == 255 && Channel(tint.a) == 255;
    if (oneToOne && soft_ && rle && plain) return Blit(rle, src, dst);
    if (!tex && !(tex = sprites_.TextureFor(rle))) return;
    SDL_SetTextureBlendMode(tex, blend);
    Tint(tex, tint);
    SDL_RenderCopy(renderer_, tex, &src, &dst);
    queued_ = true;
    return;
  }
  SDL_FRect dst{left + u0 * p.w, top + v0 * p.h, (u1 - u0) * p.w, (v1 - v0) * p.h};
  SDL_FPoint pivot{p.cx - dst.x, p.cy - dst.y};
  if (measuring_) return measuring_->Add(TurnedBounds(dst, pivot, p.angle), false);
  if (!tex && !(tex = sprites_.TextureFor(rle))) return;
  SDL_SetTextureBlendMode(tex, blend);
  Tint(tex, tint);
  int flip = (p.flipX ? SDL_FLIP_HORIZONTAL : 0) | (p.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, tex, &src, &dst, p.angle, &pivot, static_cast<SDL_RendererFlip>(flip));
  queued_ = true;
}

void SdlRenderer::DrawFan(SDL_Texture* tex, const Placement& p, const std::vector<Vec2>& fan, Color tint) {
  SDL_Color c = ToSdl(tint);
  double rad = p.angle * 3.14159265358979 / 180.0;
  float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
  vertices_.clear();
  for (Vec2 uv : fan) {
    float x = (uv.x - 0.5f) * p.w, y = (uv.y - 0.5f) * p.h;
    if (p.flipX) x = -x;
    if (p.flipY) y = -y;
    SDL_Vertex v;
    v.position = {p.cx + x * cs - y * sn, p.cy + x * sn + y * cs};
    v.color = c;
    v.tex_coord = {uv.x, uv.y};
    vertices_.push_back(v);
  }
  indices_.clear();
  for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) {
    indices_.push_back(0);
    indices_.push_back(i);
    indices_.push_back(i + 1);
  }
  if (measuring_) {
    SDL_FRect box{vertices_[0].position.x, vertices_[0].position.y, 0, 0};
    for (const SDL_Vertex& v : vertices_) {
      float x1 = std::max(box.x + box.w, v.position.x), y1 = std::max(box.y + box.h, v.position.y);
      box.x = std::min(box.x, v.position.x);
      box.y = std::min(box.y, v.position.y);
      box.w = x1 - box.x;
      box.h = y1 - box.y;
    }
    return measuring_->Add(TurnedBounds(box, SDL_FPoint{0, 0}, 0), false);
  }
  // Geometry ignores the texture's colour modulation; the tint goes on the vertices.
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_RenderGeometry(renderer_, tex, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  queued_ = true;
}

bool SdlRenderer::StyleFor(const Placement& p, const Text& text, TextStyle& style) const {
  Color col = Faded(text.color(), p.alpha);
  if (text.text().empty() || col.a <= 0 || p.qy <= 0) return false;
  float k = letterbox_.scale;
  style.text = text.text();
  style.px = static_cast<int>(std::lround(text.fontSize() * textScale_ * k * p.qy));
  if (style.px < 2) return false;
  style.bold = text.bold();
  style.outlinePx = text.outline() > 0 ? std::max(1, static_cast<int>(std::lround(text.outline() * k * p.qy))) : 0;
  style.color = ToSdl(col);
  style.color.a = 255;  // alpha is applied when drawing
  style.outline = ToSdl(text.outlineColor());
  // The rectangle's width in the rendered text's pixels.
  style.wrapPx = std::max(0, static_cast<int>(std::lround(p.sizeX * k * p.qy)));
  style.align = text.align();
  if (text.shrinkToFit() && style.wrapPx > 0 && p.rasterH > 0) {
    const int floorPx = static_cast<int>(std::lround(kMinReadableFontSize * k * p.qy));
    style.px = text_->FitPx(&text, style, style.wrapPx, p.rasterH, std::max(floorPx, 2), frame_);
  }
  return true;
}

void SdlRenderer::ListLabels() {
  labelsDrawn_.clear();
  std::size_t t = 0;  // textWants_ holds the shown labels in draw order
  for (std::size_t i = 0; i < items_.size() && t < textWants_.size(); ++i) {
    if (!items_[i].text || textWants_[t].first != items_[i].text) continue;
    const TextStyle& style = textWants_[t++].second;
    SDL_Point size = text_->Measure(style);
    const Text& text = *items_[i].text;
    const int setPx =
        static_cast<int>(std::lround(text.fontSize() * textScale_ * letterbox_.scale * placements_[i].qy));
    labelsDrawn_.push_back({&text, style.px, setPx, size.x, size.y, style.wrapPx, placements_[i].rasterH});
  }
}

void SdlRenderer::DrawText(const Placement& p, const Text& text, Log& log) {
  TextStyle style;
  if (!StyleFor(p, text, style)) return;
  Color col = Faded(text.color(), p.alpha);
  auto drawn = text_->Get(&text, style, frame_, log);
  if (!drawn.texture && !drawn.rle) return;

  // Rendered for the quantised scale; stretched the rest of the way.
  float ax = p.sx / p.qy, ay = p.sy / p.qy;
  float dw = drawn.w * ax, dh = drawn.h * ay;
  float left = p.cx - p.w / 2;
  float x = text.align() == TextAlign::Left ? left : text.align() == TextAlign::Right ? left + p.w - dw : p.cx - dw / 2;
  float y = p.cy - dh / 2;
  if (p.angle == 0 && std::fabs(dw - drawn.w) < 0.5f && std::fabs(dh - drawn.h) < 0.5f) {
    SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), drawn.w, drawn.h};
    if (measuring_) return measuring_->Add(dst, true);
    if (soft_ && drawn.rle && Channel(col.a) == 255) return Blit(drawn.rle, SDL_Rect{0, 0, drawn.w, drawn.h}, dst);
    if (!drawn.texture && !(drawn.texture = text_->TextureFor(&text))) return;
    SDL_SetTextureColorMod(drawn.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(drawn.texture, Channel(col.a));
    SDL_RenderCopy(renderer_, drawn.texture, nullptr, &dst);
    queued_ = true;
    return;
  }
  SDL_FRect dst{x, y, dw, dh};
  SDL_FPoint pivot{p.cx - x, p.cy - y};
  if (measuring_) {
    if (p.angle == 0) ++stretched_;
    return measuring_->Add(TurnedBounds(dst, pivot, p.angle), false);
  }
  if (!drawn.texture && !(drawn.texture = text_->TextureFor(&text))) return;
  SDL_SetTextureColorMod(drawn.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(drawn.texture, Channel(col.a));
  SDL_RenderCopyExF(renderer_, drawn.texture, nullptr, &dst, p.angle, &pivot, SDL_FLIP_NONE);
  queued_ = true;
}

}  // namespace ovr
