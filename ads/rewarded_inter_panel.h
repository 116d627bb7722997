#pragma once
// The panel before a rewarded interstitial: a reward message and a countdown
// "Ads Starting in 5 sec" ... 1 on real time (so it runs while the game is
// paused). When it runs out the panel asks the facade for the rewarded
// interstitial with its Reward and hides; Nothanks() declines instead,
// showing a plain interstitial when NothankAd is set. Every showing counts
// from 5 again.
#include <string>

#include "ads/reward_action.h"
#include "platform/component.h"
#include "platform/routine.h"
#include "platform/ui.h"

namespace ovr {

class RewardedInterPanel : public Component {
 public:
  static constexpr int kCountdownSeconds = 5;
  static inline const NameId kStartTimer = InternName("StartTimer");

  Handle<Text> msg;        // the countdown line
  Handle<Text> RewardMsg;  // what the player will get; set by the facade
  RewardAction Reward;
  bool NothankAd = true;

  void Nothanks();
  int secondsLeft() const { return i; }

  // "Ads Starting in N sec".
  static TextMessage CountdownLine(int seconds);

 protected:
  void OnEnable() override;

 private:
  Routine StartTimer();

  int i = kCountdownSeconds;
};

}  // namespace ovr
