#pragma once
// Text labels through SDL2_ttf with DejaVu Sans and DejaVu Sans Bold. Each
// label's texture is kept until its text, size, colour, weight, outline,
// wrap width or alignment changes; labels not drawn in a frame are let go.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/outcome.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/ui.h"

namespace ovr {

class Log;

inline constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/dejavu";

// The font files labels are drawn with: DejaVu Sans and its bold, in `fontDir`.
struct LabelFonts {
  std::filesystem::path regular, bold;
};
LabelFonts LabelFontFiles(const std::filesystem::path& fontDir);

struct TextStyle {
  std::string text;
  int px = 36;  // font size in output pixels
  bool bold = false;
  int outlinePx = 0;
  SDL_Color color{0, 0, 0, 255};  // alpha is applied when drawing, not baked in
  SDL_Color outline{0, 0, 0, 255};
  int wrapPx = 0;  // 0: break only at line feeds
  TextAlign align = TextAlign::Center;
  bool operator==(const TextStyle& o) const;
};

class TextCache {
 public:
  // The cache, or a reason naming the font file and the package to install
  // when a font can't be opened.
  // `keepSurfaces`: as for SpriteCache, labels are kept as RLE surfaces, and
  // a label's texture is made only when it is drawn other than by a blit.
  static Result<std::unique_ptr<TextCache>> Create(SDL_Renderer* renderer, const std::filesystem::path& fontDir,
                                                   bool keepSurfaces = false);
  ~TextCache();

  struct Drawn {
    SDL_Texture* texture = nullptr;  // with keepSurfaces, nullptr until TextureFor makes it
    SDL_Surface* rle = nullptr;      // with keepSurfaces
    int w = 0, h = 0;
  };
  // The texture of the label `owner` in that style; rendered again only when
  // the style differs from the one it was last drawn with.
  Drawn Get(const void* owner, const TextStyle& style, uint64_t frame, Log& log);
  // Renders every label in `labels` whose texture is missing or out of date,
  // on several threads when they need different fonts (a screen's worth of
  // new labels costs about as much as the longest one). Get then finds them.
  void Prefetch(const std::vector<std::pair<const void*, TextStyle>>& labels, uint64_t frame, Log& log);
  // The texture of the label `owner` as Get last gave it, made on first use
  // (faded, stretched or turned drawing); nullptr if it can't be made.
  SDL_Texture* TextureFor(const void* owner);
  void EndFrame(uint64_t frame);
  void DropTextures();

  // Width and height that `style` renders at, in pixels, the outline's rim
  // left out (its own wrapping counts); a word wider than the wrap width
  // counts at its own width.
  SDL_Point Measure(const TextStyle& style);
  // The font size for the label `owner`: style.px when its text fits a box of
  // boxW x boxH pixels, else the largest size down to `floorPx` that fits,
  // else `floorPx`. Kept until the label's text, style or box changes.
  int FitPx(const void* owner, const TextStyle& style, int boxW, int boxH, int floorPx, uint64_t frame);

  uint64_t rendered() const { return rendered_; }
  std::size_t entries() const { return labels_.size(); }

 private:
  struct FontKey {
    bool bold;
    int px, outline;
    bool operator==(const FontKey&) const = default;
  };
  struct Label {
    TextStyle style;
    TexturePtr texture;
    SurfacePtr rle;
    int w = 0, h = 0;
    uint64_t lastFrame = 0;
    bool Made() const { return texture || rle; }
  };

  // The fonts one label is rendered with; a thread may use them on its own.
  struct Fonts {
    TTF_Font* fill = nullptr;
    TTF_Font* edge = nullptr;  // the outline, when there is one
  };

  TextCache(SDL_Renderer* renderer, std::filesystem::path regular, std::filesystem::path bold, bool keepSurfaces);
  // Opening fonts is for this thread only (FreeType wants face creation
  // serialised); `mayEvict` false keeps fonts handed out earlier alive.
  TTF_Font* Font(bool bold, int px, int outline, bool mayEvict = true);
  Fonts FontsFor(const TextStyle& style, bool mayEvict);
  void TrimFonts();
  static SurfacePtr RenderWith(const Fonts& fonts, const TextStyle& style);
  TexturePtr MakeTexture(SDL_Surface* surface);
  Drawn Store(const void* owner, const TextStyle& style, SurfacePtr surface, uint64_t frame, Log& log);

  SDL_Renderer* renderer_;
  std::filesystem::path regularFile_, boldFile_;
  std::list<std::pair<FontKey, FontPtr>> fonts_;  // most recently used first
  std::unordered_map<const void*, Label> labels_;
  struct Fit {
    TextStyle style;  // as asked, before fitting
    int boxW = 0, boxH = 0, floorPx = 0, px = 0;
    uint64_t lastFrame = 0;
  };
  std::unordered_map<const void*, Fit> fits_;
  std::set<std::string> reported_;
  uint64_t rendered_ = 0;
  bool keepSurfaces_;
};

}  // namespace ovr
