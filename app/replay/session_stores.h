#pragma once
// The saved stores of a recorded session and of its playback.
// - RecordingStore wraps the session's own store and reports how every flush
//   went, so a save notice (a full disk) replays too.
// - PlaybackStore keeps the recorded progress in memory only, never touching
//   the player's file, and answers each flush with the recorded outcome.
#include <deque>
#include <functional>
#include <memory>

#include "app/replay/replay_format.h"
#include "platform/store.h"

namespace ovr::replay {

class RecordingStore final : public Store {
 public:
  using FlushHeard = std::function<void(const FlushOutcome&)>;
  RecordingStore(std::unique_ptr<Store> inner, FlushHeard heard) : inner_(std::move(inner)), heard_(std::move(heard)) {}

  int32_t GetInt(std::string_view key, int32_t def = 0) const override { return inner_->GetInt(key, def); }
  void SetInt(std::string_view key, int32_t value) override { inner_->SetInt(key, value); }
  bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
  void DeleteKey(std::string_view key) override { inner_->DeleteKey(key); }
  Outcome Flush() override;
  std::vector<std::pair<std::string, int32_t>> All() const override { return inner_->All(); }
  StoreHealth Health() const override { return inner_->Health(); }

 private:
  std::unique_ptr<Store> inner_;
  FlushHeard heard_;
};

class PlaybackStore final : public Store {
 public:
  explicit PlaybackStore(const SessionHeader& header);

  // The outcome of a flush the recording made next.
  void QueueFlush(const FlushOutcome& outcome) { queued_.push_back(outcome); }
  // Flushes the playback made beyond the recorded ones (it went another way).
  int unexpectedFlushes() const { return unexpected_; }

  int32_t GetInt(std::string_view key, int32_t def = 0) const override { return memory_.GetInt(key, def); }
  void SetInt(std::string_view key, int32_t value) override { memory_.SetInt(key, value); }
  bool HasKey(std::string_view key) const override { return memory_.HasKey(key); }
  void DeleteKey(std::string_view key) override { memory_.DeleteKey(key); }
  Outcome Flush() override;
  std::vector<std::pair<std::string, int32_t>> All() const override { return memory_.All(); }
  StoreHealth Health() const override { return health_; }

 private:
  MemoryStore memory_;
  std::deque<FlushOutcome> queued_;
  StoreHealth health_;
  int unexpected_ = 0;
};

}  // namespace ovr::replay
