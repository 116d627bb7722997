#pragma once
// The saved coins ("TotalCoins") on the screens before a level: the label on
// the same element shows them, read again each time it is shown (the market
// and the level end change them while these screens are down).
#include "platform/component.h"

namespace ovr {

class SavedCoinsLabel : public Component {
 protected:
  void OnEnable() override;
};

}  // namespace ovr
