#pragma once
// The notice that progress cannot be saved. It watches the saved store and,
// the first time in the run that the store is not saving (a failed flush, or
// a store that could not be opened for writing), shows its panel with the
// reason in plain words. The panel hides after kShowSeconds of real time (it
// stays readable while the game is paused) or when tapped. The store keeps
// the once-per-run flag, so reloading the scene does not show it again.
#include <string>

#include "core/timed_notice.h"
#include "platform/store.h"

namespace ovr {

class SaveNotice : public TimedNotice {
 public:
  // Element name, read by automation.
  static constexpr const char* kElementName = "SaveNotice";
  static constexpr float kShowSeconds = 8.0f;

  SaveNotice() : TimedNotice("HideSaveNotice", kShowSeconds) {}

  // What the panel says for a store in this state.
  static TextMessage MessageFor(const StoreHealth& health);

  // A message the launch has for the player (that the last game stopped
  // unexpectedly): the panel shows it once, as soon as the notice updates.
  // Set by the program before the first step; empty for none.
  static void SetLaunchMessage(std::string text) { launchMessage_ = std::move(text); }

 protected:
  void Update() override;

 private:
  static inline std::string launchMessage_;
};

}  // namespace ovr
