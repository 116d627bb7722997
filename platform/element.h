#pragma once
// A scene element: name, tag, shown flag, parent, ordered children, a 2D
// transform and the components that give it behaviour.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace ovr {

class Component;
class World;
class Scene;

class Element final : public Object {
 public:
  const std::string& name() const { return name_; }
  void setName(std::string n);  // a change of the tree: paths and lookups by name follow it
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }

  // Own shown flag, and "active in the scene": itself and every ancestor shown.
  bool activeFlag() const { return activeFlag_; }
  bool activeInScene() const { return activeInScene_; }
  void SetActive(bool value);

  // The parent element; nullptr for a top element of a scene.
  Element* parent() const { return parent_ && !parent_->isContainer_ ? parent_ : nullptr; }
  // Moves this element under `parent` (nullptr: the root of its scene), last
  // among the new siblings. Activation hooks follow the change of state.
  void SetParent(Element* parent);
  std::size_t childCount() const { return children_.size(); }
  Element* GetChild(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // Position among the parent's children.
  std::size_t siblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  // First direct child with that name, or nullptr.
  Element* FindChild(std::string_view name) const;
  // Path of child names "a/b/c" relative to this element.
  Element* Find(std::string_view path) const;
  // Full path from the scene root, for diagnostics and the driver.
  std::string Path() const;
  bool IsDescendantOf(const Element* ancestor) const;

  // Transform. Positions are element centres in design pixels, y down,
  // relative to the parent's centre; `size` is the element's rectangle.
  const Vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const Vec3& p);
  const Vec3& localScale() const { return localScale_; }
  void setLocalScale(const Vec3& s);
  float rotation() const { return rotation_; }  // degrees, applies to this element's own drawing
  void setRotation(float deg);
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);
  // Opacity of this element and everything under it, 0 to 1 (a fade);
  // multiplies the colours' own alpha when drawn.
  float alpha() const { return alpha_; }
  void setAlpha(float a);
  float worldAlpha() const;
  // The world's visual version at the last change of this element's place,
  // scale, turn, size or fade (what a renderer may keep until it changes).
  uint64_t lookStamp() const { return lookStamp_; }
  Vec3 worldPosition() const;
  void setWorldPosition(const Vec3& p);
  Vec3 worldScale() const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Every component of type T on this element and its descendants, in tree order.
  template <class T>
  std::vector<T*> ComponentsInSubtree(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    auto v = ComponentsInSubtree<T>(includeInactive);
    return v.empty() ? nullptr : v.front();
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  World& world() const { return *world_; }
  Scene* scene() const { return scene_; }
  bool keptAcrossLoads() const;

 private:
  friend class World;
  Element(World& w, std::string name) : name_(std::move(name)), world_(&w) {}
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInScene_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> c, const std::type_index& type);

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeFlag_ = true;
  bool activeInScene_ = false;
  Element* parent_ = nullptr;
  std::vector<std::unique_ptr<Element>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_{};
  Vec3 localScale_ = Vec3::one();
  float rotation_ = 0;
  float alpha_ = 1;
  Vec2 size_{};
  uint64_t lookStamp_ = 0;
  World* world_;
  Scene* scene_ = nullptr;
  bool isContainer_ = false;  // a scene root or the prefab stage, never shown to the game
};

template <class T, class... Args>
T& Element::AddComponent(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *owned;
  AttachComponent(std::move(owned), std::type_index(typeid(T)));
  return ref;
}

}  // namespace ovr
