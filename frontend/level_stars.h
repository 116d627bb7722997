#pragma once
// The best stars of one level on its button: on start-up the first
// "STARS<LevelNo>" elements of `stars` are shown.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace ovr {

class LevelStars : public Component {
 public:
  int32_t LevelNo = 1;                 // scene data
  std::vector<Handle<Element>> stars;  // scene data: the button's star images, in order

 protected:
  void Start() override;
};

}  // namespace ovr
