#include "app/replay/session_stores.h"

namespace ovr::replay {

namespace {

// An outcome as the recording wrote it down.
Outcome Saving(bool ok, const std::string& reason) { return ok ? Outcome() : Outcome(Failure(reason)); }

}  // namespace

Outcome RecordingStore::Flush() {
  Outcome result = inner_->Flush();
  const StoreHealth health = inner_->Health();
  if (heard_) {
    heard_(FlushOutcome{result.ok(), result.reason(), health.saving.ok(), health.thisRun, health.saving.reason()});
  }
  return result;
}

PlaybackStore::PlaybackStore(const SessionHeader& header) {
  for (const auto& [key, value] : header.progress) memory_.SetInt(key, value);
  std::ignore = memory_.Flush();  // a memory store's flush only fails when told to
  health_ = StoreHealth{Saving(header.storeSaving, header.storeReason), header.storeThisRun};
}

Outcome PlaybackStore::Flush() {
  std::ignore = memory_.Flush();
  if (queued_.empty()) {
    ++unexpected_;
    return {};
  }
  const FlushOutcome outcome = queued_.front();
  queued_.pop_front();
  health_ = StoreHealth{Saving(outcome.saving, outcome.healthReason), outcome.thisRun};
  return Saving(outcome.ok, outcome.reason);
}

}  // namespace ovr::replay
