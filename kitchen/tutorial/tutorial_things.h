#pragma once
// The guided first level: exactly one tutorial button is usable at a time and
// the hint that belongs to it is shown. Press(i) is called by each tutorial
// button with its own index (and by the oven with its step), moving on to the
// next button and hint; Press(n - 1) ends the tutorial.
#include <vector>

#include "core/scene_singleton.h"
#include "platform/component.h"
#include "platform/element.h"
#include "platform/object.h"

namespace ovr {

// TutorialThings::instance is the active tutorial, set before its first frame.
class TutorialThings : public Component, public SceneSingleton<TutorialThings> {
 public:
  // Scene data, in step order. Entry 0 carries a SpriteButton, the others a Button.
  std::vector<Handle<Element>> Buttons;
  // One hint per button, same order.
  std::vector<Handle<Element>> hints;

  // Only on level 1; -1 shows the first hint.
  void Press(int i);

 protected:
  void Start() override;
};

}  // namespace ovr
