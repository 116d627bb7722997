/*
 * These functions keep no state: the bar is looked up by child name, and progress lives in the
 * fill image itself.
 */
#include "kitchen/cooking_bar.h"

namespace ovr::cooking_bar {

Image* Fill(const Element& station) {
  Element* frame = station.FindChild(kFrame);
  Element* fill = frame ? frame->FindChild(kFill) : nullptr;
  return fill ? fill->GetComponent<Image>() : nullptr;
}

void Show(Element& station, bool shown) {
  Element* frame = station.FindChild(kFrame);
  Element* fill = frame ? frame->FindChild(kFill) : nullptr;
  if (fill) fill->SetActive(shown);
  if (frame) frame->SetActive(shown);
}

bool StepTowards(Image& fill, float end) {
  const float now = fill.fillAmount();
  if (now == end) return false;
  // From 0.5 with end 1, one call sets about 0.52; a full bar takes about fifty steps.
  fill.setFillAmount(end > now ? now + kStep : now - kStep);
  return true;
}

}  // namespace ovr::cooking_bar
