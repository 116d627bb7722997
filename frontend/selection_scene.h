#pragma once
// A second, simpler level selection (state SelectionScene), reached from
// MainMenuScene: it shows the level-completed effect while it is up and goes
// ahead to level play or back.
#include "core/base_menu.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace ovr {

class SelectionScene : public BaseMenu {
 public:
  SelectionScene();

  Handle<SpriteRenderer> sp;  // scene data; not used by the operations

  void GoAhead();
  void OnBackBtnPress() override;
  void Delay() {}

 protected:
  void Start() override;
};

}  // namespace ovr
