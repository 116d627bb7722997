/*
 * Turns taps, keys and drags into calls on scene elements. A tap is hit-tested against the cached
 * draw order, topmost first, and clicks the nearest clickable button at or above the hit. Keys go
 * to the back action, the focus, or a station, which is tapped at its centre, so it meets the same
 * covering elements as a pointer would. While an overlay is up, elements outside it are passed
 * over.
 */
#include "platform/input.h"

#include "platform/key_target.h"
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
  // The list is rebuilt only when the tree version moves on. Callers get a reference to the shared
  // list, whose contents the next rebuild replaces.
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
    // A button counts even when it can't be clicked now, so it still blocks what lies beneath.
    // Text and sprites alone let the tap through.
    bool target = it->button || (it->image && it->image->raycastTarget());
    if (target && WorldRect(*it->element).Contains(it->screenSpace ? p : w)) return it->element;
  }
  return nullptr;
}

Element* Input::Tap(Vec2 p) {
  ++taps_;
  pointer_ = p;
  if (focus_.ringShown()) focus_.HideRing();  // the pointer is in use again
  Element* hit = HitTest(p);
  for (Element* e = hit; e; e = e->parent()) {
    if (auto* b = e->GetComponent<Button>(); b && b->CanClick()) {
      b->Click();
      break;
    }
  }
  return hit;
}

// Clicks without a hit test, so an element covered by another can still be clicked; `pointer_`
// stays put. The attempt is counted even when refused.
bool Input::Click(Element& e) {
  ++taps_;
  if (!e.activeInScene() || !Reachable(world_, e)) return false;
  auto* b = e.GetComponent<Button>();
  return b && b->Click();
}

std::string Input::KeyLabel(KeyCode key) const {
  if (keyLabeler_) {
    std::string name = keyLabeler_(key);
    if (!name.empty()) return name;
  }
  return std::string(NameOfKey(key));
}

bool Input::PressKey(KeyCode key, KeyShift shift) {
  switch (key) {
    case key::kEscape:
      PressBack();
      return true;
    case key::kTab:
      focus_.Move(shift == KeyShift::Down ? -1 : +1);
      return true;
    case key::kRight:
    case key::kDown:
      focus_.Move(+1);
      return true;
    case key::kLeft:
    case key::kUp:
      focus_.Move(-1);
      return true;
    case key::kReturn:
    case key::kKeypadEnter:
    case key::kSpace:
      return focus_.Press();
    default:
      return PressStationKey(key);
  }
}

// The key acts as a tap on the centre of the first shown station bound to it.
bool Input::PressStationKey(KeyCode key) {
  // Hidden or unreachable stations are skipped, so several can share a key; the first usable one
  // ends the search, whatever its tap hits.
  for (KeyTarget* target : world_.ComponentsOfType<KeyTarget>()) {
    if (target->key != key) continue;
    Element& e = target->element();
    if (!e.activeInScene() || !Reachable(world_, e)) continue;
    const bool ringWasShown = focus_.ringShown();
    const Vec2 saved = pointer_;
    Element* hit = Tap(ScreenPointOf(world_, e));
    pointer_ = saved;
    // Tap has just hidden the ring. A step of 0 shows it again on the same button, or on a new
    // starting one if that can't be reached any more.
    if (ringWasShown) focus_.Move(0);  // a key is no pointer: the ring stays
    return hit != nullptr;
  }
  return false;
}

bool Input::Drag(Element& e, Vec2 to) {
  if (!e.activeInScene() || !Reachable(world_, e)) return false;
  // Handlers are gathered first, so a callback that adds components can't upset the loop over
  // them. The whole drag runs within this call, each stage reaching all handlers before the next
  // begins.
  std::vector<IDragHandler*> handlers;
  for (auto& c : e.components())
    if (auto* h = dynamic_cast<IDragHandler*>(c.get()); h && c->isLive()) handlers.push_back(h);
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
