#include "platform/large_text_box.h"

#include "platform/element.h"
#include "platform/setting_keys.h"
#include "platform/settings.h"
#include "platform/world.h"

namespace ovr {

bool LargeText(const Settings& settings) { return settings.Get(setting::kTextSize) == setting::kTextLarge; }

void LargeTextBox::Set(Vec2 size, Vec3 position) {
  if (set_) Apply(false);  // the normal geometry stays the one it was built with
  normalSize_ = element().size();
  normalPosition_ = element().localPosition();
  largeSize_ = size;
  largePosition_ = position;
  set_ = true;
  Apply(LargeText(world().settings()));
}

void LargeTextBox::Set(Vec2 size) { Set(size, set_ ? normalPosition_ : element().localPosition()); }

void LargeTextBox::Apply(bool large) {
  if (!set_) return;
  const Vec2 size = large ? largeSize_ : normalSize_;
  const Vec3 position = large ? largePosition_ : normalPosition_;
  Element& e = element();
  if (!(e.size() == size)) e.setSize(size);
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
