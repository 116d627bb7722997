#include "app/replay/session_stores.h"

namespace ovr::replay {

FlushResult RecordingStore::Flush() {
  FlushResult result = inner_->Flush();
  const StoreHealth health = inner_->Health();
  if (heard_) heard_(FlushOutcome{result.ok, result.reason, health.saving, health.thisRun, health.reason});
  return result;
}

PlaybackStore::PlaybackStore(const SessionHeader& header) {
  for (const auto& [key, value] : header.progress) memory_.SetInt(key, value);
  memory_.Flush();
  health_ = StoreHealth{header.storeSaving, header.storeThisRun, header.storeReason};
}

FlushResult PlaybackStore::Flush() {
  memory_.Flush();
  if (queued_.empty()) {
    ++unexpected_;
    return {};
  }
  const FlushOutcome outcome = queued_.front();
  queued_.pop_front();
  health_ = StoreHealth{outcome.saving, outcome.thisRun, outcome.healthReason};
  return FlushResult{outcome.ok, outcome.reason};
}

}  // namespace ovr::replay
