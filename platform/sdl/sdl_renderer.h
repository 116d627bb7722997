#pragma once
// Draws a world's shown elements onto an SDL renderer: the 1920 x 1080 design
// canvas as the main camera shows it, scaled to the output and letterboxed, in
// the draw list's order.
// Sprites and images come from SVG art rasterised at the size they are drawn;
// images may be filled horizontally, vertically or radially; text labels use
// DejaVu Sans. Element rotation turns its own drawing clockwise, in degrees.
// Each frame: items are placed, measured into the steps they paint
// (item_planner.h), compared with the last frame's record (frame_record.h)
// and painted whole or in the changed rectangles (painter.h).
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/outcome.h"
#include "platform/sdl/frame_record.h"
#include "platform/sdl/item_planner.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/paint_step.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"
#include "platform/ui.h"

namespace ovr {

class World;

struct RendererConfig {
  std::filesystem::path spriteDir;  // <assets>/sprites
  std::filesystem::path fontDir = kDefaultFontDir;
  // Where rasterised art is kept between runs (see art_disk_cache.h); empty: nowhere.
  std::filesystem::path artCacheDir;
  SDL_Color barColor{24, 16, 12, 255};  // the letterbox bars
  // For SDL's software renderer: the surface it draws onto (the window's, or
  // an offscreen one). Plain copies of art with transparent parts are then
  // blitted onto it directly from RLE surfaces, which SDL does several times
  // faster than its software renderer draws the same texture.
  std::function<SDL_Surface*()> softwareTarget;
};

struct RenderStats {
  uint64_t frames = 0;
  std::size_t itemsLastFrame = 0;
  uint64_t spritesRasterised = 0;
  uint64_t textsRendered = 0;
  uint64_t placeholdersDrawn = 0;
  std::size_t spriteBytes = 0;  // what the sprite cache holds
  std::size_t tintedBytes = 0;  // art kept tinted for blitting (tint_cache.h)
  // Upright copies of art or text in the last frame whose source and
  // destination sizes differ (a stretch, far slower than a 1:1 copy).
  std::size_t stretchedLastFrame = 0;
  // Frames that began with a clear of the whole output (the others began
  // with an opaque picture over the whole canvas).
  uint64_t fullClears = 0;
  // Frames drawn whole, frames of which only the changed rectangles were
  // drawn again, and frames that changed nothing (and drew nothing).
  uint64_t wholeRedraws = 0;
  uint64_t partialRedraws = 0;
  uint64_t unchangedFrames = 0;
};

// Changes: draw again only what differs from the last frame drawn on the
// same target, whose pixels must still be there (SDL's software renderer on
// its surface, or a texture the caller keeps; a GPU's own back buffer is
// drawn whole whenever anything changed); Whole: draw the whole output.
enum class DrawMode { Changes, Whole };

class SdlRenderer {
 public:
  // nullptr with `error` set when the fonts can't be opened.
  static Result<std::unique_ptr<SdlRenderer>> Create(SDL_Renderer* renderer, const RendererConfig& config);

  // Draws the world onto the current render target (window or texture): the
  // whole output, or only the rectangles that changed since the last frame.
  // The pixels are the same either way. Does not present.
  void Draw(World& world, DrawMode mode = DrawMode::Changes);
  // A window's first picture, while the rest of its first frame is made: the
  // bottom item of the draw list alone (with the letterbox bars), when it is
  // opaque art over the whole canvas, such as a screen's backdrop. False,
  // with nothing drawn, otherwise. The next Draw draws the whole output.
  bool DrawBackdrop(World& world);
  // What the last Draw painted: the whole output, or the rectangles in
  // damage() (none when nothing changed). Output pixels.
  bool lastDrawWhole() const { return whole_; }
  const std::vector<SDL_Rect>& damage() const { return damage_; }
  // The renderer lost its textures (device or target reset): make them again.
  void DropTextures();

  // A label as the last Draw drew it: its font size, the size of its text
  // and its box, in output pixels (for checks that every label is readable).
  struct LabelDrawn {
    const Text* text = nullptr;
    int px = 0;
    int setPx = 0;  // the size it is set to (times the text size), before any shrink to fit its box
    int w = 0, h = 0;
    int boxW = 0, boxH = 0;
  };
  // Off by default: while on, each Draw lists the labels it drew, in draw order.
  void RecordLabels(bool on) { recordLabels_ = on; }
  const std::vector<LabelDrawn>& labelsDrawn() const { return labelsDrawn_; }

  // The fit of the design canvas in the last drawn output.
  const Letterbox& letterbox() const { return letterbox_; }
  RenderStats stats() const;
  SDL_Renderer* sdl() const { return renderer_; }

 private:
  SdlRenderer(SDL_Renderer* renderer, const RendererConfig& config, std::unique_ptr<TextCache> text);

  // The element's world scale as the camera shows it (as it is in screen space).
  Vec3 ViewScale(const Element& e, bool screenSpace) const;
  // `steady`: the element's scale is the one it had in the last frame.
  Placement Place(const Element& e, bool screenSpace, bool steady) const;
  // Whether item i's scale is the one it had in the last frame (and notes it).
  bool ScaleSteady(std::size_t i, Vec2 scale);
  // items_ as the world's draw list, when that was built again since the last frame.
  void TakeDrawOrder(World& world);
  // Whether the item's element, an ancestor or a drawing component changed
  // after the world's visual version was `version`.
  static bool ChangedSince(const DrawItem& item, uint64_t version);
  // Where everything goes and which art and text it needs, fetched in one batch.
  void PlaceAndFetch(World& world, Log& log);
  // The style the label is rendered in at its placement; false when nothing shows.
  bool StyleFor(const Placement& p, const Text& text, TextStyle& style) const;
  void ListLabels();
  // Each item's steps, look and footprint.
  void Measure(Log& log);
  // True when the first item covers the canvas with opaque art.
  bool CanvasCovered() const;
  void DrawWhole();
  void DrawDamage();

  SDL_Renderer* renderer_;
  RendererConfig config_;
  SpriteCache sprites_;
  std::unique_ptr<TextCache> text_;
  TintCache tints_;
  ItemPlanner planner_;
  Painter painter_;
  FrameRecord record_;
  Letterbox letterbox_;
  float textScale_ = 1.0f;  // the text_size setting, read each frame
  Camera camera_;  // the world's main camera as of this frame
  std::vector<DrawItem> items_;  // the world's draw list, taken when its token was itemsToken_
  std::weak_ptr<const void> itemsToken_;
  std::vector<Placement> placements_;
  // Per item: the world's visual version it was placed at (0: to be placed
  // again), its label's style, and whether it is unchanged since the last frame.
  std::vector<uint64_t> placedAt_;
  struct LabelStyle {
    TextStyle style;
    bool shown = false;
  };
  std::vector<LabelStyle> labelStyles_;
  std::vector<char> unchanged_;
  // The output size, camera and text scale placements were made for.
  struct PlaceBasis {
    int w = 0, h = 0;
    Camera camera;
    float textScale = 0;
    bool operator==(const PlaceBasis& o) const {
      return w == o.w && h == o.h && camera.position == o.camera.position &&
             camera.orthographicSize == o.camera.orthographicSize && textScale == o.textScale;
    }
  };
  PlaceBasis basis_;
  bool recordedLastDraw_ = false;  // the last Draw became the frame record
  std::vector<ItemPaint> paints_;  // per item, this frame
  std::vector<SpriteCache::Want> wants_;
  // Each drawn element's world scale when it was last drawn: per item, and
  // for elements that left the list lately.
  struct SeenScale {
    Vec2 scale;
    uint64_t frame = 0;
    std::weak_ptr<LifeToken> token;
    bool fresh = false;  // not seen yet
  };
  std::vector<SeenScale> seen_;
  std::unordered_map<const Element*, SeenScale> departed_;
  std::vector<std::pair<const void*, TextStyle>> textWants_;
  SDL_Surface* soft_ = nullptr;  // this frame's software target, if any
  SDL_Rect canvas_{};            // the design canvas in output pixels
  uint64_t frame_ = 0;
  std::size_t itemsLastFrame_ = 0;
  std::size_t stretchedLastFrame_ = 0;
  uint64_t clears_ = 0;

  bool recordLabels_ = false;
  std::vector<LabelDrawn> labelsDrawn_;
  std::vector<SDL_Rect> damage_;
  bool whole_ = true;
  uint64_t wholeRedraws_ = 0, partialRedraws_ = 0, unchangedFrames_ = 0;
};

// The output size of the renderer's current target, in pixels.
void CurrentTargetSize(SDL_Renderer* renderer, int& w, int& h);

}  // namespace ovr
