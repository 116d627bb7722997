#pragma once
// What a screen does when the player asks to go back.

namespace ovr {

class IBackButtonPress {
 public:
  virtual ~IBackButtonPress() = default;
  virtual void OnBackBtnPress() = 0;
};

}  // namespace ovr
