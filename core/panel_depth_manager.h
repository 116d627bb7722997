#pragma once
// Shifts the drawing order of every sprite and every canvas under its element
// (hidden ones included) once, before its first frame.
#include <cstdint>

#include "platform/component.h"

namespace ovr {

class PanelDepthManager : public Component {
 public:
  int32_t SpriteRenderer_Depth_Offset = 0;  // scene data
  int32_t Canvas_Depth_Offset = 0;          // scene data
  bool inHundreds = false;                  // scene data: offsets count in hundreds

 protected:
  void Start() override;
};

}  // namespace ovr
