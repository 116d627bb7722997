#pragma once
// Swaps a button's picture between its plain and its highlighted sprite.
#include <string>

#include "platform/component.h"

namespace ovr {

class Image;

class ButtonManage : public Component {
 public:
  std::string simpleSprite;
  std::string HighlightedSprite;

  void ChangeToHighlited(Image* picture) const;
  void ChangeTosimple(Image* picture) const;
};

}  // namespace ovr
