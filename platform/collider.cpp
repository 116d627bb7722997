/*
 * Once a frame, a trigger collects the elements overlapping it and compares them with the previous
 * frame's; the differences become exit and enter calls. Handles are kept between frames rather
 * than raw pointers, because an element may be gone by the next check.
 */
#include "platform/collider.h"

#include <algorithm>

#include "platform/draw_list.h"
#include "platform/world.h"

namespace ovr {
namespace {

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Holds(const std::vector<Handle<Element>>& list, const Element* e) {
  return std::any_of(list.begin(), list.end(), [e](const Handle<Element>& h) { return h.get() == e; });
}

}  // namespace

void Collider2D::setTrigger(bool trigger) {
  trigger_ = trigger;
  if (trigger) WantUpdate();
}

template <class Call>
void Collider2D::Tell(Call call) {
  // Collected first: a handler may add components to the element.
  std::vector<ITriggerHandler*> handlers;
  for (const auto& c : element().components())
    if (auto* h = dynamic_cast<ITriggerHandler*>(c.get()); h && c->isLive()) handlers.push_back(h);
  for (ITriggerHandler* h : handlers) call(*h);
}

void Collider2D::Update() {
  if (!trigger_) return;
  const Rect mine = WorldRect(element());
  now_.clear();
  for (Collider2D* other : world().ComponentsOfType<Collider2D>()) {
    Element& e = other->element();
    // An element with several colliders is listed once, so it causes one enter call.
    if (&e == &element() || !other->isLive() || Holds(now_, &e)) continue;
    if (Overlap(mine, WorldRect(e))) now_.emplace_back(&e);
  }
  // Gone first, then new: an element leaving and another arriving in one frame.
  for (const Handle<Element>& was : contacts_) {
    Element* e = was.get();
    if (e && !Holds(now_, e)) Tell([e](ITriggerHandler& h) { h.OnTriggerExit(*e); });
  }
  for (const Handle<Element>& is : now_) {
    Element* e = is.get();
    if (e && !Holds(contacts_, e)) Tell([e](ITriggerHandler& h) { h.OnTriggerEnter(*e); });
  }
  // The new list becomes the reference for the next frame, and the old one's storage is reused.
  contacts_.swap(now_);
  if (!isLive()) contacts_.clear();  // a handler hid it
}

}  // namespace ovr
