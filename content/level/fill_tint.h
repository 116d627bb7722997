#pragma once
// Tints a fill image from green (full) through yellow to red (empty), so a
// patience bar reads at a glance.
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ui.h"

namespace ovr::levelcontent {

class FillTint : public Component {
 public:
  FillTint() { WantUpdate(); }

  Color full = Color::FromHex(0x4FAF4A);
  Color half = Color::FromHex(0xFFC93C);
  Color empty = Color::FromHex(0xE8452C);

  static Color Blend(Color a, Color b, float t);
  Color ColorFor(float fill) const;

 protected:
  void Start() override { Apply(); }
  void Update() override { Apply(); }

 private:
  void Apply();
  Handle<Image> image_;
};

}  // namespace ovr::levelcontent
