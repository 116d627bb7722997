#pragma once
// A reward for watching a rewarded ad through. It remembers the screen (or
// any element or component) that asked for it through a weak handle, so a
// reward that arrives after that screen is gone is dropped instead of
// reaching a destroyed object, and it can be taken to run only once.
#include <functional>
#include <utility>

#include "platform/object.h"

namespace ovr {

class RewardAction {
 public:
  RewardAction() = default;
  RewardAction(const Object& owner, std::function<void()> fn)
      : owner_(const_cast<Object*>(&owner)), fn_(std::move(fn)) {}

  explicit operator bool() const { return static_cast<bool>(fn_); }
  // The owner exists and is not being destroyed (nor is its element).
  bool OwnerAlive() const;
  // Runs the reward if its owner is alive; false when it could not.
  bool Run() const;

 private:
  Handle<Object> owner_;
  std::function<void()> fn_;
};

}  // namespace ovr
