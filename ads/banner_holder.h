#pragma once
// Keeps the bottom banner off the screen while its element is shown, and
// lets it back when the element is hidden. The level-play screen carries
// one: its kitchen controls reach the bottom edge, where the banner lies.
#include "platform/component.h"

namespace ovr {

class BannerHolder : public Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool holding_ = false;  // a release only follows this holder's own hold
};

}  // namespace ovr
