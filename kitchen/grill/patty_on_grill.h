#pragma once
// A patty on one burner place of the grill, shown by the patty drawer. A
// chain of named delayed calls runs its cooking bar (kitchen/cooking_bar.h)
// down while it cooks, then again as a burn countdown; a tap moves the cooked patty onto the
// oldest queued tray that waits for one, or throws a burnt patty away.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/names.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace ovr {

class PattyOnGrill : public Component {
 public:
  PattyOnGrill();

  bool IsBurn = false;  // the patty has burnt
  std::string rawSprite, cookSprite, burnedSprite;
  std::string progressBar, burnedProgressBar;  // the bar while cooking, during the burn countdown
  std::vector<Handle<Element>> PlatesToGo;     // the trays; tray k of the plate queue is entry k - 1

  void CookingPatty();
  void CookingBurnedBar();
  void OnClickPatty();

  // The bar's fill image (kitchen/cooking_bar.h), or nullptr.
  Image* CookingBar() const;

  static inline const NameId kCookingPatty = InternName("CookingPatty");
  static inline const NameId kCookingBurnedBar = InternName("CookingBurnedBar");

 protected:
  void OnEnable() override;

 private:
  void SetPicture(const std::string& sprite);
  void SetBarPicture(const std::string& sprite);
  void SetOwnButton(bool on);
  // The oldest queued tray with bun or bread and no patty, or nullptr.
  Element* TrayWaitingForPatty() const;
  // One patty fewer on the grill, never below none.
  void LeaveGrill();

  bool warnedUpgrade_ = false;
};

}  // namespace ovr
