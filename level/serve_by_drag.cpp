#include "level/serve_by_drag.h"

#include <cmath>
#include <vector>

#include "kitchen/input/tool_controller.h"
#include "kitchen/input/ui_drag_object.h"
#include "kitchen/oven/pizza_in_oven.h"
#include "level/gameplay.h"
#include "platform/draw_list.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {

namespace {
constexpr float kHomeSnap = 0.5f;  // design pixels: close enough to be home

bool Over(const Handle<Element>& e, Vec2 w) { return e && e->activeInScene() && WorldRect(*e).Contains(w); }
}  // namespace

Drop DropAt(const Gameplay& g, Vec2 point) {
  const Vec2 w = g.world().input().camera().ScreenToWorld(point);
  if (Over(g.DustBin, w)) return Drop::Dustbin;
  for (std::size_t i = 0; i < g.customers.size(); ++i)
    if (Over(g.customers[i], w) || Over(g.customersRecipe[i], w)) return Drop::Window;
  return Drop::Nowhere;
}

bool ServeByDrag::TapItem() {
  auto* b = element().GetComponent<Button>();
  return b && b->CanClick() && b->Click();
}

void ServeByDrag::OnBeginDrag(Vec2 /*point*/) {
  dragging_ = true;
  if (auto* tool = element().GetComponent<ToolController>()) tool->SetStartPosition();
}

void ServeByDrag::OnEndDrag(Vec2 point) {
  dragging_ = false;
  Gameplay* g = gameplay.get();
  switch (g ? DropAt(*g, point) : Drop::Nowhere) {
    case Drop::Window:
      TapItem();
      break;
    case Drop::Dustbin:
      if (TapItem()) g->OnDustbin();
      break;
    case Drop::Nowhere:
      break;
  }
  // A served item has gone from view: it is home again at once for its next use.
  auto* tool = element().GetComponent<ToolController>();
  if (tool && !element().activeInScene()) {
    element().setLocalPosition(tool->startPos);
    tool->BounceBack = false;
  }
}

void ServeByDrag::Update() {
  // Once home the spring lets go, so the stations' own movements (a pizza
  // gliding from the oven to its place) are not pulled back.
  auto* tool = CachedSibling(tool_);
  if (!tool || dragging_ || !tool->BounceBack) return;
  const Vec3 p = element().localPosition();
  if (std::hypot(p.x - tool->startPos.x, p.y - tool->startPos.y) < kHomeSnap) {
    element().setLocalPosition({tool->startPos.x, tool->startPos.y, p.z});
    tool->BounceBack = false;
  }
}

}  // namespace ovr

namespace ovr {

namespace {
// Every drag handler of the pizza that is live.
std::vector<IDragHandler*> HandlersOf(Element& e) {
  std::vector<IDragHandler*> out;
  for (auto& c : e.components())
    if (auto* h = dynamic_cast<IDragHandler*>(c.get()); h && c->isLive()) out.push_back(h);
  return out;
}
}  // namespace

void BurntPizzaDrag::OnBeginDrag(Vec2 point) {
  pizza_.reset();
  PizzaInOven* b = bake.get();
  if (!b || !b->IsBurn || !b->_currentPizza) return;
  pizza_ = b->_currentPizza;
  for (auto* h : HandlersOf(*pizza_)) h->OnBeginDrag(point);
}

void BurntPizzaDrag::OnDrag(Vec2 point) {
  if (!pizza_) return;
  for (auto* h : HandlersOf(*pizza_)) h->OnDrag(point);
}

void BurntPizzaDrag::OnEndDrag(Vec2 point) {
  Element* pizza = pizza_.get();
  pizza_.reset();
  if (!pizza) return;
  // The pizza's own handlers see the release first (a burnt pizza takes no
  // taps, so they only send it home); then the oven throws it away.
  for (auto* h : HandlersOf(*pizza)) h->OnEndDrag(point);
  Gameplay* g = gameplay.get();
  PizzaInOven* b = bake.get();
  if (g && b && b->IsBurn && DropAt(*g, point) == Drop::Dustbin) b->OnClickPiza();
}

}  // namespace ovr
