#pragma once
// What one drawn item paints, described once a frame (item_planner.h) and
// used twice: its rectangles are where the item paints, which the record of
// the last frame compares (frame_record.h), and the painter draws the same
// steps (painter.h). An item paints at most its sprite, its image and its
// label, one step each.
#include <SDL.h>

#include <vector>

#include "platform/sdl/damage.h"

namespace ovr {

// Where an element is drawn, in output pixels, and the scale its art is made for.
struct Placement {
  float cx = 0, cy = 0;  // centre, output pixels
  float w = 0, h = 0;    // drawn size, output pixels
  float sx = 1, sy = 1;  // world scale, absolute
  float qx = 1, qy = 1;  // the scale the art is rasterised for
  float sizeX = 0;       // the element's width, design pixels
  int rasterW = 0, rasterH = 0;
  double angle = 0;  // degrees, clockwise
  bool flipX = false, flipY = false;
  float alpha = 1;  // the element's fade, times its ancestors'
  bool operator==(const Placement&) const = default;
};

struct PaintStep {
  enum class Kind : unsigned char {
    Fill,    // the rectangle `dst` in `colour`, blended
    Copy,    // `src` of the texture onto `dst`, modulated by `colour`; stretched when the sizes differ
    Blit,    // `src` of the RLE surface straight onto the software target at `dst`
    Turned,  // `src` onto `turnedDst`, turned by `angle` about `pivot` and mirrored by `flip`
    Fan,     // the texture through the item's triangle fan, tinted on its vertices
  };
  Kind kind = Kind::Fill;
  // Copy, Turned, Fan. Art and labels kept as surfaces get their texture
  // from their cache the first time they are painted this way.
  SDL_Texture* texture = nullptr;
  SDL_Surface* rle = nullptr;  // Blit, or the source of a texture still to make
  const void* label = nullptr;  // a label's owner, whose texture the text cache makes
  SDL_Rect src{}, dst{};
  SDL_FRect turnedDst{};
  SDL_FPoint pivot{};
  double angle = 0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color colour{255, 255, 255, 255};
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

struct ItemPaint {
  std::vector<PaintStep> steps;  // in drawing order
  std::vector<SDL_Vertex> fan;   // the Fan step's triangles, centre first
  Footprint footprint;           // every step's rectangle
  // Where the item's first picture is opaque art copied upright at full
  // alpha (empty: nowhere). Over the whole canvas it makes a clear needless.
  SDL_Rect opaque{0, 0, 0, 0};
};

}  // namespace ovr
