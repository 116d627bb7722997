#pragma once
// Shows the medium-rectangle banner at the bottom-right corner while its
// element is shown, and hides it when the element is hidden.
#include "platform/component.h"

namespace ovr {

class Adsenabledisable : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace ovr
