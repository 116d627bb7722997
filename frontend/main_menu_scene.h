#pragma once
// A second, simpler main menu (state MainMenuScene): a burst of stars on
// start-up and a play button that opens SelectionScene. Its back does
// nothing but say so.
#include <string>

#include "core/base_menu.h"

namespace ovr {

class MainMenuScene : public BaseMenu {
 public:
  static constexpr float kAppreciationSeconds = 5;

  MainMenuScene();

  void Play();
  void OnBackBtnPress() override;
  // Handlers for a bindable event; they only write diagnostics.
  void OnFinishedTest(const std::string& text, int number, Element* element);
  void OnFinishedTest(Element* element);

 protected:
  void Start() override;
};

}  // namespace ovr
