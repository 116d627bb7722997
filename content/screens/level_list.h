#pragma once
// Placeholder level list (state LevelSelection): ten level buttons, each
// carrying its LevelProperties. A tap remembers the button as the chosen
// level and pushes level play; the back button returns to the start screen.
#include "core/base_menu.h"
#include "platform/element.h"
#include "platform/world.h"

namespace ovr::screens {

class LevelList : public BaseMenu {
 public:
  LevelList();

  void OnLevelClick(Element& levelButton);
  // Back to the start screen, which is made afresh.
  void OnBackBtnPress() override;

 protected:
  void Start() override;
};

Element* BuildLevelList(World& world, Element& parent);

}  // namespace ovr::screens
