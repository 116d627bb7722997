/*
 * Sets one of two stored sprites on the picture passed in; a null picture is ignored.
 */
#include "kitchen/input/button_manage.h"

#include "platform/ui.h"

namespace ovr {

void ButtonManage::ChangeToHighlited(Image* picture) const {
  if (picture) picture->setSprite(HighlightedSprite);
}

void ButtonManage::ChangeTosimple(Image* picture) const {
  if (picture) picture->setSprite(simpleSprite);
}

}  // namespace ovr
