/*
 * Fills the Text on its own element with the stored coin total; without a Text it does nothing.
 */
#include "frontend/saved_coins_label.h"

#include <string>

#include "core/saved_keys.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {

void SavedCoinsLabel::OnEnable() {
  if (Text* text = element().GetComponent<Text>()) text->setText(std::to_string(keys::TotalCoins.Get(world().store())));
}

}  // namespace ovr
