#pragma once
// The settings panel, the same on the start screen's settings screen and
// over the pause dialog: one row a setting, each change saved at once to
// settings.ini; the pages "How to play" and "Credits"; and, on the start
// screen's copy only, "Reset progress" behind a confirmation.
//
// A volume row steps by 10 (0 to 100) and shows a bar and the number; every
// other row cycles through its setting's values and names the current one in
// words, so nothing is told by a colour alone. The labels follow the settings
// whoever changes them (F11, the driver's `setting`).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace ovr {

class SettingsPanel : public Component {
 public:
  static constexpr int kVolumeStep = 10;

  // One row of the panel: its setting and the label (and for a volume the
  // bar) that show the value.
  struct Row {
    std::string key;
    Handle<Text> value;
    Handle<Image> bar;
  };

  SettingsPanel();

  // Scene data.
  std::vector<Row> rows;
  Handle<Element> mainPage;
  Handle<Element> howToPlayPage;
  Handle<Element> creditsPage;
  Handle<Element> resetConfirm;  // none on the pause panel's copy
  Handle<Text> resetDone;        // says the reset happened
  // What closing the panel does (the owner: pop the screen, or hide the panel).
  std::function<void()> onClose;

  // A volume row: up (+1) or down (-1) by a step. Another row: the next (+1)
  // or previous (-1) value.
  void Change(std::string_view key, int direction);
  void ShowHowToPlay();
  void ShowCredits();
  void AskReset();
  void OnResetYes();
  void OnResetNo();
  // The back key: closes a page or the confirmation first, then the panel.
  void Back();
  // Back on the main page, confirmation hidden.
  void ShowMain();

  // How a value reads on its row ("On", "Large", "Simulated").
  static TextMessage ValueWords(std::string_view key, std::string_view value);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Refresh();
  // The value a row shows: for ads, the one saved for the next launch.
  std::string Shown(std::string_view key) const;
  uint64_t seenVersion_ = ~uint64_t{0};
};

}  // namespace ovr
