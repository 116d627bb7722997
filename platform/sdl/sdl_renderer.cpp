#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/sdl/release_memory.h"
#include "platform/sdl/sdl_colour.h"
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

Uint32 TargetFormat(const RendererConfig& config) {
  SDL_Surface* target = config.softwareTarget ? config.softwareTarget() : nullptr;
  return target ? target->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
}

}  // namespace

void CurrentTargetSize(SDL_Renderer* renderer, int& w, int& h) {
  w = h = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer))
    SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  else
    SDL_GetRendererOutputSize(renderer, &w, &h);
}

Result<std::unique_ptr<SdlRenderer>> SdlRenderer::Create(SDL_Renderer* renderer, const RendererConfig& config) {
  if (!renderer) return Failure("no SDL renderer");
  auto text = TextCache::Create(renderer, config.fontDir, static_cast<bool>(config.softwareTarget));
  if (!text) return Failure(text.reason());
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, config, std::move(text).value()));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const RendererConfig& config, std::unique_ptr<TextCache> text)
    : renderer_(renderer),
      config_(config),
      sprites_(renderer, config.spriteDir, static_cast<bool>(config.softwareTarget), TargetFormat(config),
               config.artCacheDir),
      text_(std::move(text)),
      planner_(sprites_, *text_, tints_),
      painter_(renderer, sprites_, *text_) {
  items_.reserve(512);
}

RenderStats SdlRenderer::stats() const {
  RenderStats s;
  s.frames = frame_;
  s.itemsLastFrame = itemsLastFrame_;
  s.spritesRasterised = sprites_.rasterised();
  s.textsRendered = text_->rendered();
  s.placeholdersDrawn = planner_.placeholders();
  s.spriteBytes = sprites_.bytes();
  s.tintedBytes = tints_.bytes();
  s.stretchedLastFrame = stretchedLastFrame_;
  s.fullClears = clears_;
  s.wholeRedraws = wholeRedraws_;
  s.partialRedraws = partialRedraws_;
  s.unchangedFrames = unchangedFrames_;
  return s;
}

void SdlRenderer::DropTextures() {
  record_.Forget();  // a lost device may have lost the output's pixels too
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
  placedAt_.assign(items_.size(), 0);  // nothing placed is kept across a new list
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

Placement SdlRenderer::Place(const Element& e, bool screenSpace, bool steady) const {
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

  TakeDrawOrder(world);
  itemsLastFrame_ = items_.size();
  const uint64_t rasterisedBefore = sprites_.rasterised();
  Log& log = world.log();
  PlaceAndFetch(world, log);
  Measure(log);

  const DrawTarget target{SDL_GetRenderTarget(renderer_), soft_, w, h};
  // Items kept unchanged since the frame the record holds are not compared.
  if (!recordedLastDraw_) unchanged_.assign(items_.size(), 0);
  whole_ = record_.NeedsWhole(mode == DrawMode::Whole, target, canvas_, unchanged_, damage_);
  painter_.BeginFrame(soft_);
  if (whole_) {
    damage_.assign(1, SDL_Rect{0, 0, w, h});
    DrawWhole();
    ++wholeRedraws_;
  } else if (damage_.empty()) {
    ++unchangedFrames_;
  } else {
    DrawDamage();
    ++partialRedraws_;
  }
  // A whole frame on another target (an offscreen screenshot) leaves the
  // record of the frame on the usual one, whose pixels it did not touch.
  recordedLastDraw_ = mode == DrawMode::Changes || target.texture == record_.target().texture;
  if (recordedLastDraw_) record_.Keep(target);

  painter_.EndFrame();
  soft_ = nullptr;
  sprites_.setBlitTarget(nullptr);
  stretchedLastFrame_ = planner_.stretched();
  sprites_.EndFrame(frame_);
  text_->EndFrame(frame_);
  tints_.EndFrame(frame_);
  if (sprites_.rasterised() != rasterisedBefore) ReleaseFreedMemory();
}

bool SdlRenderer::ChangedSince(const DrawItem& item, uint64_t version) {
  for (const Element* e = item.element; e; e = e->parent())
    if (e->lookStamp() > version) return true;
  return (item.sprite && item.sprite->lookStamp() > version) || (item.image && item.image->lookStamp() > version) ||
         (item.text && item.text->lookStamp() > version);
}

void SdlRenderer::PlaceAndFetch(World& world, Log& log) {
  // What every placement depends on besides the items themselves.
  const PlaceBasis basis{letterbox_.outputW, letterbox_.outputH, camera_, textScale_};
  const bool keep = basis == basis_;
  basis_ = basis;
  const uint64_t version = world.visualVersion();
  const std::size_t n = items_.size();
  placements_.resize(n);
  placedAt_.resize(n, 0);
  labelStyles_.resize(n);
  unchanged_.assign(n, 0);
  // First where everything goes and which art it needs, so that new art is
  // rasterised in one parallel batch; then the drawing, in order. An item
  // whose element, ancestors and look have not changed since it was placed
  // keeps its placement and its label's style.
  wants_.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const DrawItem& item = items_[i];
    if (keep && placedAt_[i] != 0 && !ChangedSince(item, placedAt_[i])) {
      unchanged_[i] = 1;
      seen_[i].frame = frame_;  // its scale holds still
      seen_[i].fresh = false;
    } else {
      Vec3 sc = ViewScale(*item.element, item.screenSpace);
      Placement p = Place(*item.element, item.screenSpace, ScaleSteady(i, {sc.x, sc.y}));
      p.alpha = item.element->worldAlpha();
      placements_[i] = p;
      labelStyles_[i].shown = item.text && StyleFor(p, *item.text, labelStyles_[i].style);
    }
    // Kept only once placed at its steady scale: a quantised raster is
    // replaced by an exact one when the scale holds still.
    const Placement& p = placements_[i];
    placedAt_[i] = p.qx == p.sx && p.qy == p.sy ? version : 0;
    if (p.rasterW < 1 || p.rasterH < 1) continue;
    if (item.sprite && !item.sprite->sprite().empty()) wants_.push_back({&item.sprite->sprite(), p.rasterW, p.rasterH});
    if (item.image && !item.image->sprite().empty()) wants_.push_back({&item.image->sprite(), p.rasterW, p.rasterH});
  }
  // New art rasterises on helper threads while this one renders new text.
  // Forget elements no longer drawn now and then (their address may be reused).
  if (frame_ % 64 == 0) departed_.clear();
  sprites_.StartPrefetch(wants_, frame_, log);
  textWants_.clear();
  for (std::size_t i = 0; i < n; ++i)
    if (items_[i].text && labelStyles_[i].shown) textWants_.emplace_back(items_[i].text, labelStyles_[i].style);
  text_->Prefetch(textWants_, frame_, log);
  if (recordLabels_) ListLabels();
  sprites_.FinishPrefetch(frame_, log);
}

void SdlRenderer::Measure(Log& log) {
  planner_.BeginFrame(soft_ != nullptr, frame_);
  paints_.resize(items_.size());
  record_.Begin(items_.size());
  std::size_t t = 0;  // textWants_ holds the shown labels in draw order
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const DrawItem& item = items_[i];
    const TextStyle* style = nullptr;
    if (t < textWants_.size() && textWants_[t].first == item.text) style = &textWants_[t++].second;
    planner_.Plan(item, placements_[i], style, log, paints_[i]);
    TakeLook(item, placements_[i], style, record_.look(i));
    record_.footprint(i) = paints_[i].footprint;
  }
}

bool SdlRenderer::CanvasCovered() const {
  if (paints_.empty()) return false;
  const SDL_Rect& d = paints_.front().opaque;
  return !Empty(d) && d.x <= canvas_.x && d.y <= canvas_.y && d.x + d.w >= canvas_.x + canvas_.w &&
         d.y + d.h >= canvas_.y + canvas_.h;
}

void SdlRenderer::DrawWhole() {
  // An opaque picture over the whole canvas leaves only the bars beside it to clear.
  if (painter_.ClearOutput(config_.barColor, canvas_, letterbox_.outputW, letterbox_.outputH, CanvasCovered()))
    ++clears_;
  painter_.Clip(canvas_, nullptr);
  for (const ItemPaint& paint : paints_) painter_.Paint(paint);
}

void SdlRenderer::DrawDamage() {
  // Each rectangle is painted as the whole frame would paint it: the bar
  // colour unless an opaque picture covers the canvas, then every item that
  // reaches into it, clipped to it.
  const bool covered = CanvasCovered();
  for (const SDL_Rect& r : damage_) {
    painter_.Clip(r, covered ? nullptr : &config_.barColor);
    for (const ItemPaint& paint : paints_)
      if (Intersects(paint.footprint.bounds, r)) painter_.Paint(paint);
  }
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

}  // namespace ovr
