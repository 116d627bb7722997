/*
 * Each frame either waits for a tap to dismiss the showing plate or looks for the first hint now
 * due.
 */
#include "kitchen/tutorial/station_hints.h"

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/world.h"

namespace ovr {

Element* StationHints::Shown() const {
  return shown_ >= 0 ? hints[static_cast<std::size_t>(shown_)].plate.get() : nullptr;
}

void StationHints::Update() {
  Store& store = world().store();
  const uint64_t taps = world().input().taps();
  if (shown_ >= 0) {
    // Taps made before the plate came up are already in the stored count, so only a later one
    // dismisses it.
    if (taps == tapsAtShow_) return;
    Hint& hint = hints[static_cast<std::size_t>(shown_)];
    if (Element* plate = hint.plate.get()) plate->SetActive(false);
    hint.seen.Set(store, 1);
    std::ignore = store.Flush();
    // Control goes on to the search below, so the next due hint can come up in this same frame.
    shown_ = -1;
  }
  // None comes up under a dialog or an ad card, which stop the game's time.
  if (world().clock().timeScale() <= 0) return;
  for (std::size_t i = 0; i < hints.size(); ++i) {
    Hint& hint = hints[i];
    Element* station = hint.station.get();
    Element* plate = hint.plate.get();
    if (!station || !plate || !station->activeInScene() || hint.seen.Get(store) != 0) continue;
    plate->SetActive(true);
    shown_ = static_cast<int>(i);
    tapsAtShow_ = taps;
    return;
  }
}

}  // namespace ovr
