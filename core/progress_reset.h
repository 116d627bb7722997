#pragma once
// "Reset progress" from the settings: the game as on a fresh install, except
// the player's answer to the consent question and the terms flag, which stay.
// Everything a reset clears is one list, kResetSteps in progress_reset.cpp:
// a feature that keeps progress of its own outside the saved keys adds a
// step there.
#include <span>
#include <string_view>

#include "core/saved_keys.h"

namespace ovr {

class World;

// The saved keys a reset keeps.
std::span<const SavedKey> KeysKeptByReset();

struct ResetStep {
  std::string_view what;  // for the log line
  void (*run)(World& world);
};
std::span<const ResetStep> ResetSteps();

// Runs every step in order, then flushes the store; one log line a step.
void ResetProgress(World& world);

}  // namespace ovr
