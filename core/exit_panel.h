#pragma once
// The quit confirmation popup: yes quits the game, no goes back (the default
// back behaviour pops the panel off the stack).
#include "core/base_menu.h"

namespace ovr {

class ExitPanel : public BaseMenu {
 public:
  ExitPanel();

  void OnYes();
  void OnNo();
};

}  // namespace ovr
