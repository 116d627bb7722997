/*
 * Carries flush outcomes from a session to its playback: one store reports the result and the
 * health after a flush, the other hands them back in order.
 */
#include "app/replay/session_stores.h"

namespace ovr::replay {

Outcome RecordingStore::Flush() {
  Outcome result = inner_->Flush();
  if (heard_) heard_(FlushOutcome{result, inner_->Health()});
  return result;
}

PlaybackStore::PlaybackStore(const SessionHeader& header) {
  for (const auto& [key, value] : header.progress) memory_.SetInt(key, value);
  std::ignore = memory_.Flush();  // a memory store's flush only fails when told to
  health_ = StoreHealth{RecordedOutcome(header.storeSaving, header.storeReason), header.storeThisRun};
}

Outcome PlaybackStore::Flush() {
  std::ignore = memory_.Flush();
  if (queued_.empty()) {
    // Nothing recorded is left to answer with, so health_ keeps its last value.
    ++unexpected_;
    return {};
  }
  const FlushOutcome outcome = queued_.front();
  queued_.pop_front();
  health_ = outcome.health;
  return outcome.flushed;
}

}  // namespace ovr::replay
