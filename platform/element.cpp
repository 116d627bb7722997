/*
 * Keeps the element tree and each element's transform. Setters return early when nothing changes;
 * otherwise they store the value and then tell the world, either that the tree changed or that the
 * look did, keeping the returned stamp in `lookStamp_`. World scale, position and alpha aren't
 * stored but worked out from the ancestors on each call, so moving a parent needs no update of its
 * children.
 */
#include "platform/element.h"

#include <algorithm>

#include "platform/component.h"
#include "platform/world.h"

namespace ovr {

void Element::setName(std::string n) {
  if (n == name_) return;
  name_ = std::move(n);
  world_->MarkTreeChanged();
}

void Element::SetActive(bool value) {
  if (activeFlag_ == value) return;
  activeFlag_ = value;
  world_->MarkTreeChanged();
  // Called after the flag is stored, so the world sees the new value. `activeInScene_` isn't
  // written here.
  world_->OnActivationChanged(this);
}

void Element::SetParent(Element* parent) {
  if (parent == nullptr) parent = scene_ ? &scene_->root() : &world_->activeScene().root();
  // Refusing itself and its own descendants keeps the tree free of cycles. Naming the current
  // parent changes nothing, not even the sibling order.
  if (parent == parent_ || parent == this || parent->IsDescendantOf(this)) return;
  std::unique_ptr<Element> owned;
  if (parent_) {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
    // Ownership is taken out of the list before the erase, which would otherwise destroy this
    // element.
    owned = std::move(*it);
    sib.erase(it);
  }
  world_->Attach(owned.release(), parent);
}

std::size_t Element::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  for (std::size_t i = 0; i < sib.size(); ++i)
    if (sib[i].get() == this) return i;
  return 0;
}

void Element::SetSiblingIndex(std::size_t index) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  std::size_t from = siblingIndex();
  // The list holds at least this element, so size() - 1 can't wrap. The index is the final place:
  // moving A to 2 in A, B, C, D leaves B, C, D after the erase, then B, C, A, D.
  index = std::min(index, sib.size() - 1);
  if (from == index) return;
  auto owned = std::move(sib[from]);
  sib.erase(sib.begin() + static_cast<std::ptrdiff_t>(from));
  sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
  world_->MarkTreeChanged();
}

Element* Element::FindChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Empty segments are skipped, so "a//b" finds the same as "a/b" and an empty path gives this
// element. A missing name makes `cur` null and ends the loop.
Element* Element::Find(std::string_view path) const {
  const Element* cur = this;
  while (cur && !path.empty()) {
    auto slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    cur = seg.empty() ? cur : cur->FindChild(seg);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Element*>(cur);
}

std::string Element::Path() const {
  if (!parent_ || parent_->isContainer_) return name_;
  return parent_->Path() + "/" + name_;
}

// Strict: an element is not its own descendant.
bool Element::IsDescendantOf(const Element* ancestor) const {
  for (const Element* p = parent_; p; p = p->parent_)
    if (p == ancestor) return true;
  return false;
}

void Element::setLocalPosition(const Vec3& p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  lookStamp_ = world_->MarkVisualChanged();
}

void Element::setLocalScale(const Vec3& s) {
  if (s == localScale_) return;
  localScale_ = s;
  lookStamp_ = world_->MarkVisualChanged();
}

void Element::setAlpha(float a) {
  // Clamped before the comparison, so setting 1.5 on an opaque element counts as no change.
  a = Clamp01(a);
  if (a == alpha_) return;
  alpha_ = a;
  lookStamp_ = world_->MarkVisualChanged();
}

float Element::worldAlpha() const {
  float a = 1;
  for (const Element* e = this; e; e = e->parent()) a *= e->alpha_;
  return a;
}

void Element::setRotation(float deg) {
  if (deg == rotation_) return;
  rotation_ = deg;
  lookStamp_ = world_->MarkVisualChanged();
}

void Element::setSize(Vec2 s) {
  if (s == size_) return;
  size_ = s;
  lookStamp_ = world_->MarkVisualChanged();
}

Vec3 Element::worldScale() const {
  Vec3 s = localScale_;
  for (const Element* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
  return s;
}

// The offset is scaled by the ancestors but not turned by their rotation: a parent at x 100 with
// scale 2 puts a child at local x 10 at 120.
Vec3 Element::worldPosition() const {
  if (!parent_) return localPosition_;
  Vec3 pp = parent_->worldPosition();
  Vec3 ps = parent_->worldScale();
  return {pp.x + localPosition_.x * ps.x, pp.y + localPosition_.y * ps.y, pp.z + localPosition_.z * ps.z};
}

void Element::setWorldPosition(const Vec3& p) {
  if (!parent_) return setLocalPosition(p);
  Vec3 pp = parent_->worldPosition();
  Vec3 ps = parent_->worldScale();
  // The inverse of worldPosition. An ancestor scale of 0 leaves no way back, so that axis gets
  // local 0 instead of a division by zero.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  setLocalPosition({div(p.x - pp.x, ps.x), div(p.y - pp.y, ps.y), div(p.z - pp.z, ps.z)});
}

bool Element::keptAcrossLoads() const { return scene_ && scene_ == &world_->persistentScene(); }

void Element::AttachComponent(std::unique_ptr<Component> c, const std::type_index& type) {
  Component* raw = c.get();
  // The owner and type are set before the world is handed the component. `raw` stays valid after
  // the move, since only the owning pointer moves.
  raw->element_ = this;
  raw->type_ = type;
  components_.push_back(std::move(c));
  world_->RegisterComponent(raw);
  world_->MarkTreeChanged();
  if (activeInScene_) world_->SyncComponent(raw);
}

}  // namespace ovr
