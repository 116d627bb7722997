#pragma once
// Placeholder for the level-play screen (state GamePlayScene) until the
// kitchen is built: it names the chosen level and offers a way home (to the
// level list, as level play's home button does).
#include "core/base_menu.h"
#include "platform/element.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr::screens {

class LevelPlayPlaceholder : public BaseMenu {
 public:
  LevelPlayPlaceholder();

  Handle<Text> levelLabel;
  Handle<Text> customersLabel;

  void OnHome();
  void OnBackBtnPress() override { OnHome(); }

 protected:
  void Start() override;
};

Element* BuildLevelPlayPlaceholder(World& world, Element& parent);

}  // namespace ovr::screens
