#include "platform/input.h"

#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {

namespace {
// Under an overlay (a full-screen ad) only the overlay takes input.
bool Reachable(World& world, const Element& e) {
  const Element* overlay = world.overlay();
  return overlay == nullptr || &e == overlay || e.IsDescendantOf(overlay);
}
}  // namespace

const std::vector<DrawItem>& Input::DrawOrder() {
  if (orderVersion_ != world_.treeVersion()) {
    BuildDrawList(world_, order_);
    orderVersion_ = world_.treeVersion();
    ++orderBuilds_;
    orderToken_ = std::make_shared<char>();
  }
  return order_;
}

Element* Input::HitTest(Vec2 p) {
  DrawOrder();
  const Vec2 w = camera_.ScreenToWorld(p);
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    if (!Reachable(world_, *it->element)) continue;
    bool target = it->button || (it->image && it->image->raycastTarget());
    if (target && WorldRect(*it->element).Contains(it->screenSpace ? p : w)) return it->element;
  }
  return nullptr;
}

Element* Input::Tap(Vec2 p) {
  pointer_ = p;
  Element* hit = HitTest(p);
  for (Element* e = hit; e; e = e->parent()) {
    if (auto* b = e->GetComponent<Button>(); b && b->CanClick()) {
      b->Click();
      break;
    }
  }
  return hit;
}

bool Input::Click(Element& e) {
  if (!e.activeInScene() || !Reachable(world_, e)) return false;
  auto* b = e.GetComponent<Button>();
  return b && b->Click();
}

bool Input::Drag(Element& e, Vec2 to) {
  if (!e.activeInScene() || !Reachable(world_, e)) return false;
  std::vector<IDragHandler*> handlers;
  for (auto& c : e.components())
    if (auto* h = dynamic_cast<IDragHandler*>(c.get()); h && c->isActiveAndEnabled()) handlers.push_back(h);
  if (handlers.empty()) return false;
  Vec3 from3 = e.worldPosition();
  Vec2 from{from3.x, from3.y};
  for (auto* h : handlers) h->OnBeginDrag(from);
  pointer_ = to;
  for (auto* h : handlers) h->OnDrag(to);
  for (auto* h : handlers) h->OnEndDrag(to);
  return true;
}

}  // namespace ovr
