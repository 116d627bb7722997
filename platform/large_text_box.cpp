/*
 * Switches an element between its own geometry and a second one by the text size setting. Set
 * records both and applies the one in force; Apply can be called again whenever the setting
 * changes.
 */
#include "platform/large_text_box.h"

#include "platform/element.h"
#include "platform/setting_keys.h"
#include "platform/settings.h"
#include "platform/world.h"

namespace ovr {

bool LargeText(const Settings& settings) { return settings.Get(setting::kTextSize) == setting::kTextLarge; }

void LargeTextBox::Set(Vec2 size, Vec3 position) {
  // Comes first because it puts a box set earlier back at its normal place, so the position read
  // next is the normal one.
  Set(size);
  normalPosition_ = element().localPosition();
  largePosition_ = position;
  moves_ = true;
  Apply(LargeText(world().settings()));
}

void LargeTextBox::Set(Vec2 size) {
  if (set_) Apply(false);  // the normal geometry stays the one it was built with
  normalSize_ = element().size();
  largeSize_ = size;
  set_ = true;
  // Cleared only after Apply(false) above, which needs the old value to restore the place.
  moves_ = false;
  Apply(LargeText(world().settings()));
}

void LargeTextBox::Apply(bool large) {
  if (!set_) return;
  Element& e = element();
  const Vec2 size = large ? largeSize_ : normalSize_;
  if (!(e.size() == size)) e.setSize(size);
  if (!moves_) return;
  const Vec3 position = large ? largePosition_ : normalPosition_;
  if (!(e.localPosition() == position)) e.setLocalPosition(position);
}

Element* AtLargeText(Element* e, Vec2 size) {
  e->AddComponent<LargeTextBox>().Set(size);
  return e;
}

Element* AtLargeText(Element* e, Vec2 size, Vec3 position) {
  e->AddComponent<LargeTextBox>().Set(size, position);
  return e;
}

}  // namespace ovr
