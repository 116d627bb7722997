#pragma once
// An oven's door, on the oven element beside its animator. The animator's
// flags are the oven's state: "Open" (it can take a pizza) and "CanOpen" (the
// pizza inside is baked). The door reacts to them: closing shows the closed
// picture, plays the oven sound and shows the baking part (which starts a
// bake); opening hides the baking part; once baked the oven can be tapped and
// the pizza steams. Whatever belongs to a baked pizza in the oven (the
// tutorial's take-out hint) goes whenever the door opens.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace ovr {

class PizzaInOven;

class OvenDoor : public Component {
 public:
  // The animator's flags, spelt once for the oven's builder and its parts.
  static constexpr const char* kOpen = "Open";
  static constexpr const char* kCanOpen = "CanOpen";

  std::string openSprite, closedSprite;  // scene data: the oven's two pictures
  Handle<Element> baking;                // the baking part, shown while the door is shut
  Handle<PizzaInOven> bake;              // the bake on the baking part
  std::vector<Handle<Element>> hideOnOpen;

  // Follows the flags of `animator` from now on.
  void Watch(Animator& animator);
  void OnFlag(const std::string& flag, bool value);
};

}  // namespace ovr
