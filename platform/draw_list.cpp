/*
 * Flattens the loaded scenes into one back-to-front list of drawable elements, and answers where
 * an element lies on the canvas and the screen. Walk collects items depth first, handing canvas
 * settings down by value so that siblings don't affect each other; BuildDrawList then sorts them.
 */
#include "platform/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {
namespace {

void Walk(Element& e, int canvasOrder, bool screenSpace, std::vector<DrawItem>& out) {
  if (!e.activeInScene()) return;
  if (auto* cv = e.GetComponent<Canvas>(); cv && cv->isLive()) {
    // The nearest live canvas sets the order, but screen space sticks: a canvas nested under a
    // screen-space one stays in screen space.
    canvasOrder = cv->sortingOrder();
    screenSpace = screenSpace || cv->screenSpace();
  }
  DrawItem item;
  item.element = &e;
  item.screenSpace = screenSpace;
  for (auto& c : e.components()) {
    if (!c->isLive()) continue;
    Component* raw = c.get();
    if (auto* s = dynamic_cast<SpriteRenderer*>(raw))
      item.sprite = s;
    else if (auto* i = dynamic_cast<Image*>(raw))
      item.image = i;
    else if (auto* t = dynamic_cast<Text*>(raw))
      item.text = t;
    else if (auto* b = dynamic_cast<Button*>(raw))
      item.button = b;
  }
  if (item.sprite || item.image || item.text || item.button) {
    // A sprite's order applies to its own element only; children still inherit `canvasOrder`.
    item.order = item.sprite ? item.sprite->sortingOrder() : canvasOrder;
    out.push_back(item);
  }
  for (std::size_t i = 0; i < e.childCount(); ++i) Walk(*e.GetChild(i), canvasOrder, screenSpace, out);
}

}  // namespace

void BuildDrawList(World& world, std::vector<DrawItem>& out) {
  out.clear();
  for (Scene* s : world.loadedScenes()) {
    Element& root = s->root();
    for (std::size_t i = 0; i < root.childCount(); ++i) Walk(*root.GetChild(i), 0, false, out);
  }
  // Stability keeps tree order among equals, so a child draws over its parent: A, B, C with orders
  // 0, 10, 0 become A, C, B.
  std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) { return a.order < b.order; });
}

bool InScreenSpace(const Element& e) {
  for (const Element* p = &e; p; p = p->parent())
    if (auto* cv = p->GetComponent<Canvas>(); cv && cv->isLive() && cv->screenSpace()) return true;
  return false;
}

Vec2 ScreenPointOf(World& world, const Element& e) {
  const Vec3 c = e.worldPosition();
  return InScreenSpace(e) ? Vec2{c.x, c.y} : world.input().camera().WorldToScreen({c.x, c.y});
}

// Turns centre and size into a top-left corner; fabs keeps mirrored elements positive. Centre x
// 100, width 40 and scale -2 give w 80 and x 60.
Rect WorldRect(const Element& e) {
  Vec3 p = e.worldPosition();
  Vec3 s = e.worldScale();
  float w = e.size().x * std::fabs(s.x), h = e.size().y * std::fabs(s.y);
  return {p.x - w / 2, p.y - h / 2, w, h};
}

}  // namespace ovr
