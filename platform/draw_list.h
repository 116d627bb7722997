#pragma once
// The order in which shown elements are drawn (and, reversed, hit-tested):
// loaded scenes in turn, each in tree order, stably sorted by draw order. An
// element's draw order is its sprite's sorting order, or else that of the
// nearest canvas on it or above it.
#include <vector>

#include "platform/math.h"

namespace ovr {

class World;
class Element;
class SpriteRenderer;
class Image;
class Text;
class Button;

struct DrawItem {
  Element* element = nullptr;
  SpriteRenderer* sprite = nullptr;
  Image* image = nullptr;
  Text* text = nullptr;
  Button* button = nullptr;
  int order = 0;
  bool screenSpace = false;  // under a screen-space canvas: the camera doesn't move it
};

// Fills `out` (cleared first) with every active element that draws or takes taps.
void BuildDrawList(World& world, std::vector<DrawItem>& out);

// The element's rectangle on the design canvas.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};
Rect WorldRect(const Element& e);
// Whether the element is under a screen-space canvas.
bool InScreenSpace(const Element& e);
// Where the element's centre is seen on the screen through the main camera.
Vec2 ScreenPointOf(World& world, const Element& e);

}  // namespace ovr
