#pragma once
// An element's size and place while the text_size setting is "large": a
// button, a panel or a label laid out for the normal size grows (or moves) so
// that its text keeps the full large size. With normal text the element keeps
// the size and place it was built with, so the default layout is untouched.
//
// The box takes the setting as it stands when set, and the world applies a
// change of the setting to every box, shown or hidden (World::FollowSettings).
#include "platform/component.h"
#include "platform/math.h"

namespace ovr {

class Settings;

// Whether the settings ask for large text.
bool LargeText(const Settings& settings);

class LargeTextBox : public Component {
 public:
  // The element's present size and place are its normal ones; these are
  // taken while the text is large.
  void Set(Vec2 size, Vec3 position);
  // The size only: the place stays whatever moves the element (a panel that
  // drops in keeps its tween).
  void Set(Vec2 size);
  // Takes the large or the normal geometry.
  void Apply(bool large);

 private:
  Vec2 normalSize_, largeSize_;
  Vec3 normalPosition_, largePosition_;
  bool set_ = false;
  bool moves_ = false;
};

// Adds a box to `e` with its large size (and place); returns the element.
Element* AtLargeText(Element* e, Vec2 size);
Element* AtLargeText(Element* e, Vec2 size, Vec3 position);

}  // namespace ovr
