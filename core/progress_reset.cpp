#include "core/progress_reset.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/saved_progress.h"
#include "platform/log_line.h"
#include "platform/session_files.h"
#include "platform/world.h"

namespace ovr {
namespace {

constexpr std::array kKept{keys::userConsent, keys::TermsShown};

// Every saved key but the kept ones goes (first-time hints and any other key
// of the store included), then the values a fresh install writes come back.
void ClearSavedKeys(World& world) {
  Store& store = world.store();
  for (const auto& [name, value] : store.All()) {
    const bool kept = std::any_of(kKept.begin(), kKept.end(), [&](const SavedKey& k) { return k.name == name; });
    if (!kept) store.DeleteKey(name);
  }
  WriteFirstRunDefaults(store);
}

// Recordings of past games and crash reports (none in a run without a data folder).
void RemoveSessionFiles(World& world) { session_files::RemoveAll(world.dataDir()); }

constexpr std::array kSteps{
    ResetStep{"saved progress", ClearSavedKeys},
    ResetStep{"recordings and crash reports", RemoveSessionFiles},
};

}  // namespace

std::span<const SavedKey> KeysKeptByReset() { return kKept; }

std::span<const ResetStep> ResetSteps() { return kSteps; }

void ResetProgress(World& world) {
  for (const ResetStep& step : kSteps) {
    step.run(world);
    LogInfo(world.log(), "Settings", "progress reset: " + std::string(step.what) + " cleared");
  }
  std::ignore = world.store().Flush();
}

}  // namespace ovr
