/*
 * Turns one press at a time into either a tap or a drag, and tells the pointer handlers around the
 * pressed element when the pointer goes down and comes up. Press notes what was hit, Move makes it
 * a drag once it strays past the slop, and Release or Cancel ends it, with Reset clearing the
 * shared state. What was pressed is held in handles and looked up again at later events.
 */
#include "app/pointer_input.h"

#include <cmath>

#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {
namespace {

bool HasDragHandler(const Element& e) {
  for (auto& c : e.components())
    if (dynamic_cast<IDragHandler*>(c.get()) && c->isLive()) return true;
  return false;
}

// Whether `hit` (nullptr: nothing) lies beneath `target` in the draw order.
bool Beneath(World& world, const Element* hit, const Element* target) {
  if (!hit) return true;
  std::vector<DrawItem> items;
  BuildDrawList(world, items);
  // The list runs from the bottom up, so whichever of the two turns up first is the lower one. If
  // neither is in it, the answer is false and no tap follows.
  for (const DrawItem& it : items) {
    if (it.element == hit) return true;
    if (it.element == target) return false;
  }
  return false;
}

}  // namespace

Element* PointerInput::TapTarget(Element* hit) const {
  // A tap on a button's icon or label counts for the button.
  for (Element* e = hit; e; e = e->parent())
    if (auto* b = e->GetComponent<Button>(); b && b->CanClick()) return e;
  return hit;
}

std::vector<IDragHandler*> PointerInput::Handlers() const {
  std::vector<IDragHandler*> out;
  Element* e = dragElement_.get();
  // An element that has gone, is going or is inactive gets no more drag calls, not even OnEndDrag.
  if (!e || e->destroyRequested() || !e->activeInScene()) return out;
  for (auto& c : e->components())
    if (auto* h = dynamic_cast<IDragHandler*>(c.get()); h && c->isLive()) out.push_back(h);
  return out;
}

void PointerInput::Reset() {
  pressTarget_.reset();
  dragElement_.reset();
  downElement_.reset();
  down_ = false;
  dragging_ = false;
}

void PointerInput::NotifyPointer(Element* e, Vec2 p, bool down) {
  // Handlers are gathered before the first is called, so a callback that adds a component or
  // changes a parent does not disturb the walk.
  std::vector<IPointerHandler*> handlers;
  for (; e; e = e->parent())
    for (auto& c : e->components())
      if (auto* h = dynamic_cast<IPointerHandler*>(c.get()); h && c->isLive()) handlers.push_back(h);
  for (auto* h : handlers) down ? h->OnPointerDown(p) : h->OnPointerUp(p);
}

void PointerInput::Press(Vec2 p) {
  Reset();
  world_.input().SetPointer(p, true);
  down_ = true;
  pressAt_ = last_ = p;
  Element* hit = world_.input().HitTest(p);
  pressTarget_.reset(TapTarget(hit));
  downElement_.reset(hit);
  NotifyPointer(hit, p, true);
  for (Element* e = hit; e; e = e->parent()) {
    if (HasDragHandler(*e)) {
      dragElement_.reset(e);
      break;
    }
  }
}

void PointerInput::Move(Vec2 p) {
  world_.input().SetPointer(p, down_);
  if (!down_) return;
  last_ = p;
  if (!dragging_) {
    // A distance of exactly kDragSlop is still no drag: moving by (9, 7) is about 11.4 and waits,
    // (9, 8) is about 12.04 and begins one.
    if (!dragElement_ || std::hypot(p.x - pressAt_.x, p.y - pressAt_.y) <= kDragSlop) return;
    dragging_ = true;
    for (auto* h : Handlers()) h->OnBeginDrag(pressAt_);
  }
  for (auto* h : Handlers()) h->OnDrag(p);
}

void PointerInput::Release(Vec2 p) {
  if (!down_) return;
  if (dragging_) {
    // Handlers hear OnDrag at the release point before the end, unless the last move was already
    // there.
    if (p != last_) Move(p);
    for (auto* h : Handlers()) h->OnEndDrag(p);
  } else if (Element* target = pressTarget_.get()) {
    Element* hit = world_.input().HitTest(p);
    if (TapTarget(hit) == target) {
      world_.input().Tap(p);
    } else if (std::hypot(p.x - pressAt_.x, p.y - pressAt_.y) <= kDragSlop && Beneath(world_, hit, target)) {
      // Let go where it was pressed, with nothing come over it: the press's
      // button is tapped, though its pressed look shrank it from under the
      // pointer.
      world_.input().SetPointer(p, true);
      if (auto* b = target->GetComponent<Button>(); b && b->CanClick()) b->Click();
    }
  }
  world_.input().SetPointer(p, false);
  // This must come before Reset, which forgets the element that was told of the press.
  NotifyPointer(downElement_.get(), p, false);
  Reset();
}

void PointerInput::Cancel() {
  if (dragging_)
    for (auto* h : Handlers()) h->OnEndDrag(last_);
  world_.input().SetPointer(last_, false);
  NotifyPointer(downElement_.get(), last_, false);
  Reset();
}

}  // namespace ovr
