/*
 * Walks the first six queue slots in order and shows one topping on the first tray that qualifies,
 * so a tap serves at most one tray and does nothing when none does.
 */
#include "kitchen/grill/salad.h"

#include "core/sound_manager.h"
#include "kitchen/grill/burger_names.h"
#include "kitchen/recipe_order.h"
#include "platform/log_line.h"
#include "platform/world.h"

namespace ovr {
void Salad::OnClick() {
  const RecipeOrder* queue = RecipeOrder::instance.get();
  if (!queue) return;
  for (std::size_t slot = 0; slot < 6 && slot < queue->Order.size(); ++slot) {
    const int k = queue->Order[slot];
    // Tray numbers count from 1, so 2 means PlaceOnBoard[1]; 0 and numbers past the list are
    // skipped.
    if (k < 1 || k > static_cast<int>(PlaceOnBoard.size())) continue;
    Element* tray = PlaceOnBoard[static_cast<std::size_t>(k - 1)].get();
    if (!tray || !burger::Shown(*tray, burger::kPatty) || burger::Shown(*tray, name)) continue;
    if (!burger::Shown(*tray, burger::kBun) && !burger::Shown(*tray, burger::kBread)) continue;
    Element* topping = tray->FindChild(name);
    if (!topping) {
      LogError(world().log(), "Grill", "tray '" + tray->Path() + "' has no topping \"" + name + "\"");
      return;
    }
    topping->SetActive(true);
    if (auto* sound = SoundManager::Instance()) sound->PlayOneShots(sound->Tap);
    return;
  }
}

}  // namespace ovr
