/*
 * Runs a stored reward only while the object that asked for it is still there.
 */
#include "ads/reward_action.h"

#include "platform/component.h"
#include "platform/element.h"

namespace ovr {

bool RewardAction::OwnerAlive() const {
  const Object* owner = owner_.get();
  if (owner == nullptr || owner->destroyRequested()) return false;
  const Element* e = nullptr;
  if (auto* c = dynamic_cast<const Component*>(owner))
    e = &c->element();
  else
    e = dynamic_cast<const Element*>(owner);
  // Parents count too: a component whose screen is marked for destruction further up the tree is
  // treated as gone.
  for (; e != nullptr; e = e->parent())
    if (e->destroyRequested()) return false;
  return true;
}

bool RewardAction::Run() const {
  if (!fn_ || !OwnerAlive()) return false;
  fn_();
  return true;
}

}  // namespace ovr
