#include "core/key_hints.h"

#include "platform/draw_list.h"
#include "platform/setting_keys.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {

KeyHints::KeyHints() { WantUpdate(); }

void KeyHints::Update() {
  const Settings& settings = world().settings();
  if (settings.version() != seenVersion_) {
    seenVersion_ = settings.version();
    shown_ = settings.Get(setting::kKeyHints) == setting::kOn;
    for (Hint& h : hints) {
      if (!shown_) {
        if (Element* label = h.label.get()) label->SetActive(false);
        continue;
      }
      if (Element* label = h.label.get())
        if (Element* text = label->FindChild("Label"))
          if (Text* t = text->GetComponent<Text>()) t->setText(world().input().KeyLabel(h.key));
    }
  }
  if (!shown_) return;
  const Vec3 origin = element().worldPosition();
  for (Hint& h : hints) {
    Element* label = h.label.get();
    Element* station = h.station.get();
    if (!label) continue;
    const bool on = station && station->activeInScene();
    if (label->activeFlag() != on) label->SetActive(on);
    if (!on) continue;
    // The station's top left corner, inside it; its bottom left corner when
    // the station's caption stands on its top edge (large text puts every
    // other caption there), so that the key never hides the caption.
    const Rect r = WorldRect(*station);
    const Element* caption = station->FindChild("Label");
    const bool captionOnTop = caption && caption->activeFlag() && caption->localPosition().y < 0;
    const Vec3 at{r.x + 30 - origin.x, (captionOnTop ? r.y + r.h - 30 : r.y + 30) - origin.y, 0};
    const Vec3& now = label->localPosition();
    if (now.x != at.x || now.y != at.y) label->setLocalPosition(at);
  }
}

}  // namespace ovr
