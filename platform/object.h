#pragma once
// Base of everything that lives in a scene (elements and components) and the
// weak handle that reads as none once its target is destroyed.
#include <memory>

namespace ovr {

// Shared life token: the object clears `alive` when it is destroyed; handles
// keep the token (not the object) alive, so a stale handle never dangles.
struct LifeToken {
  void* target = nullptr;
};

class Object {
 public:
  Object() : life_(std::make_shared<LifeToken>(LifeToken{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->target = nullptr; }

  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
  // True from destruction request until the object is freed.
  bool destroyRequested() const { return destroyRequested_; }

 protected:
  void markDestroyRequested() { destroyRequested_ = true; }
  friend class World;

 private:
  std::shared_ptr<LifeToken> life_;
  bool destroyRequested_ = false;
};

// A reference that may outlive its target. get() is nullptr once the target
// has been freed; like the engine's destruction, that happens at frame end.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) { reset(target); }

  void reset(T* target = nullptr) {
    if (target) {
      token_ = target->lifeToken();
      ptr_ = target;
    } else {
      token_.reset();
      ptr_ = nullptr;
    }
  }
  T* get() const {
    if (!token_ || token_->target == nullptr) return nullptr;
    return ptr_;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Handle& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }

 private:
  std::shared_ptr<LifeToken> token_;
  T* ptr_ = nullptr;
};

}  // namespace ovr
