/*
 * Keeps the store in two maps: reads and writes work on `values_`, and a successful Flush copies
 * it whole into `committed_`. What differs between the two is what a crash would have lost.
 */
#include "platform/store.h"

namespace ovr {

int32_t MemoryStore::GetInt(std::string_view key, int32_t def) const {
  const auto it = values_.find(key);
  return it == values_.end() ? def : it->second;
}

void MemoryStore::SetInt(std::string_view key, int32_t value) {
  const auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
}

bool MemoryStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryStore::DeleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
}

Outcome MemoryStore::Flush() {
  ++flushCount_;
  if (!failFlushes_.empty()) {
    // A simulated failure still counts as a flush and leaves `committed_` as it was. `thisRun`
    // stays false because a later flush may succeed.
    health_ = {Failure(failFlushes_), false};
    return health_.saving;
  }
  committed_ = values_;
  health_ = {};
  return {};
}

std::vector<std::pair<std::string, int32_t>> MemoryStore::All() const { return {values_.begin(), values_.end()}; }

std::vector<std::pair<std::string, int32_t>> MemoryStore::Committed() const {
  return {committed_.begin(), committed_.end()};
}

}  // namespace ovr
