/*
 * Turns a tap into one hidden element being shown: a patty on the grill, or a bun or bread on a
 * tray. Both kinds of drawer walk the same list in place order and stop at the first fit; with no
 * fit the tap does nothing, not even a sound. The patty count in GameManager is shared with the
 * patties, which lower it as they leave the grill.
 */
#include "kitchen/grill/patty_in_draw.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/saved_keys.h"
#include "core/sound_manager.h"
#include "kitchen/grill/burger_names.h"
#include "platform/world.h"

namespace ovr {
namespace {

void PlayTap() {
  if (auto* sound = SoundManager::Instance()) sound->PlayOneShots(sound->Tap);
}

void HideFirst(std::vector<Handle<Element>>& locks, int n) {
  // A saved count above the number of locks hides them all; zero or a negative count hides none.
  for (int i = 0; i < n && i < static_cast<int>(locks.size()); ++i)
    if (Element* lock = locks[static_cast<std::size_t>(i)].get()) lock->SetActive(false);
}

}  // namespace

void PattyInDraw::Start() {
  // Each drawer resets the count, whatever its kind, so drawers must start before a patty is on
  // the grill.
  if (GameManager* gm = GameManager::Instance()) gm->currentPattyOnBurner = 0;
  if (IsPatty) HideFirst(Locks, keys::PattyOnBurner.Get(world().store()));
  if (IsCheckForUnlockPlates) HideFirst(Locks, keys::B_or_BOnTray.Get(world().store()));
}

void PattyInDraw::OnClick() {
  if (IsPatty)
    PutPattyOnGrill();
  else
    PutOnTray();
}

void PattyInDraw::PutPattyOnGrill() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  // The usable places are also bounded by the places the grill has, so the
  // counter never climbs past what can really be on it.
  const int usable = std::min(keys::PattyOnBurner.Get(world().store()), static_cast<int32_t>(PattyPlaceOnGrill.size()));
  // With a saved count of 3 and 4 places, usable is 3, and a fourth patty is refused although a
  // place is free.
  if (gm->currentPattyOnBurner >= usable) return;
  for (const Handle<Element>& place : PattyPlaceOnGrill) {
    Element* patty = place.get();
    if (!patty || patty->activeInScene()) continue;
    ++gm->currentPattyOnBurner;
    PlayTap();
    patty->SetActive(true);  // starts its cooking
    return;
  }
}

void PattyInDraw::PutOnTray() {
  for (const Handle<Element>& place : PattyPlaceOnGrill) {
    Element* tray = place.get();
    if (!tray || burger::Shown(*tray, burger::kLock) || burger::Shown(*tray, burger::kBun) ||
        burger::Shown(*tray, burger::kBread))
      continue;
    PlayTap();
    if (Isbun) {
      if (Element* bun = tray->FindChild(burger::kBun)) bun->SetActive(true);
      if (Element* top = tray->FindChild(burger::kBunTop)) top->SetActive(true);
    } else if (Element* bread = tray->FindChild(burger::kBread)) {
      bread->SetActive(true);
    }
    return;
  }
}

}  // namespace ovr
