/*
 * Recolours an image from its own fill amount, at start and on every update.
 */
#include "content/level/fill_tint.h"

#include "platform/ui.h"

namespace ovr::levelcontent {

Color FillTint::Blend(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color FillTint::ColorFor(float fill) const {
  fill = Clamp01(fill);
  // Each half of the bar has its own blend: 0.75 gives t = 0.5, midway between half and full.
  return fill >= 0.5f ? Blend(half, full, (fill - 0.5f) * 2) : Blend(empty, half, fill * 2);
}

void FillTint::Apply() {
  auto* image = CachedSibling(image_);
  if (!image) return;
  Color c = ColorFor(image->fillAmount());
  if (!(c == image->color())) image->setColor(c);
}

}  // namespace ovr::levelcontent
