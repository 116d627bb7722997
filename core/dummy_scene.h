#pragma once
// A placeholder screen with no content; its back does nothing but say so.
#include "core/base_menu.h"

namespace ovr {

class DummyScene : public BaseMenu {
 public:
  DummyScene() { state = GameState::DummyScene; }
  void OnBackBtnPress() override;
};

}  // namespace ovr
