#pragma once
// A 2D collider. Its rectangle is the element's own. Enabled, it lets a drag
// pick the element up (switching it off makes the element undraggable and
// leaves its taps alone). Marked as a trigger, it checks once a frame which
// other elements' enabled colliders overlap it, and tells the trigger
// handlers on its own element when each one comes in and when it leaves
// (moved away, hidden, its collider switched off or gone).
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace ovr {

// Implemented by components that hear the contacts of their element's trigger.
class ITriggerHandler {
 public:
  virtual ~ITriggerHandler() = default;
  virtual void OnTriggerEnter(const Element& other) = 0;
  virtual void OnTriggerExit(const Element& other) = 0;
};

class Collider2D final : public Component {
 public:
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  // The elements in contact with this trigger, as of the last check.
  std::size_t contactCount() const { return contacts_.size(); }

 protected:
  void Update() override;
  // A trigger switched off or hidden forgets its contacts without telling.
  void OnDisable() override { contacts_.clear(); }

 private:
  template <class Call>
  void Tell(Call call);

  bool trigger_ = false;
  std::vector<Handle<Element>> contacts_;
  std::vector<Handle<Element>> now_;  // this frame's overlaps (kept to reuse its storage)
};

}  // namespace ovr
