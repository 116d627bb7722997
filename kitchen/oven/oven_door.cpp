/*
 * Turns changes of the oven's animator flags into pictures, sound and visible parts. Watch
 * subscribes OnFlag; from then on setting flags starts and ends a bake, since the baking part is
 * shown when Open turns off and hidden when it turns on. CanOpen matters here only when it turns
 * on.
 */
#include "kitchen/oven/oven_door.h"

#include "core/sound_manager.h"
#include "kitchen/oven/pizza_in_oven.h"
#include "platform/weak_call.h"

namespace ovr {

void OvenDoor::Watch(Animator& animator) { animator.OnChanged(WeakCall(this, &OvenDoor::OnFlag)); }

void OvenDoor::OnFlag(const std::string& flag, bool value) {
  Element* part = baking.get();
  if (!part) return;
  if (flag == kOpen) {
    if (auto* picture = element().GetComponent<Image>()) picture->setSprite(value ? openSprite : closedSprite);
    if (!value) {
      if (auto* sound = SoundManager::Instance()) sound->PlayOneShots(sound->OvenSound);
      // A pizza thrown away while steaming would bring its steam back in.
      if (PizzaInOven* b = bake.get())
        for (const Handle<Element>& p : b->Pizza)
          if (p && p->GetChild(PizzaInOven::kSteamChild)) p->GetChild(PizzaInOven::kSteamChild)->SetActive(false);
    }
    part->SetActive(!value);
    if (value)
      for (const Handle<Element>& e : hideOnOpen)
        if (e) e->SetActive(false);
  } else if (flag == kCanOpen && value) {
    // PizzaInOven switches this button off when a bake starts, so an unbaked pizza can't be taken
    // out.
    if (auto* tap = part->GetComponent<Button>()) tap->setEnabled(true);
    if (PizzaInOven* b = bake.get(); b && b->_currentPizza)
      if (Element* steam = b->_currentPizza->GetChild(PizzaInOven::kSteamChild)) steam->SetActive(true);
  }
}

}  // namespace ovr
