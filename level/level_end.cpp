// The end of a level: pass or fail from the earnings, the saved coins, best
// stars and the next unlock, the narrow-fail offer of one extra customer for
// a rewarded video, and the rewards of the rewarded videos.
//
// A result is credited exactly once (resultCredited_): the plain fail, the
// declined offer, the pass dialog and leaving on a rate-prompt turn all go
// through CreditFail or CreditPass, which do nothing the second time.
#include <string>

#include "core/game_manager.h"
#include "core/saved_keys.h"
#include "core/saved_progress.h"
#include "core/sound_manager.h"
#include "level/gameplay.h"
#include "level/level_end_names.h"
#include "level/no_video_note.h"
#include "level/scene_helpers.h"
#include "market/market_items.h"
#include "platform/log_line.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace ovr {
namespace {

constexpr int kCoinReward = 20;  // the market's rewarded video

// The pass dialog's star reveals, on game time.
struct StarReveal {
  Handle<Element> Gameplay::*mark;  // the star mark earned on the bar
  Handle<Element> Gameplay::*dialogStar;
  float delay;
};
const StarReveal kReveals[] = {
    {&Gameplay::starOne, &Gameplay::levelPass_Star1, 0.4f},
    {&Gameplay::starTwo, &Gameplay::levelPass_Star2, 1.3f},
    {&Gameplay::starThree, &Gameplay::levelPass_Star3, 2.2f},
};

void FadeMusicOut() {
  if (SoundManager* sound = SoundManager::Instance()) sound->FullToZero();
}

void PlayEffect(const std::string SoundManager::*clip) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShots(sound->*clip);
}

bool Shown(const Handle<Element>& e) { return e && e->activeFlag(); }

}  // namespace

void Gameplay::OnGameEnd() {
  // The result is decided once; the offer stays up until it is answered.
  if (IsGameEnd || leaving_ || Shown(levelFailExtraCustomerDialog)) return;
  CancelCalls();  // patience timers, arrivals, card hiding
  LogInfo(world().log(), "Level", "every customer of level " + std::to_string(CurrentLevel()) + " has come and gone");

  const int earned = LabelInt(world(), EarnedCoins, "EarnedCoins");
  const int target = LabelInt(world(), targetCoins, "targetCoins");
  if (earned < target) {
    const int count = LabelInt(world(), totalCustomers, "totalCustomers");
    const bool atMostOneLost = inLevelServedCustomers == count - 1 || inLevelServedCustomers == count;
    if (!isExtraCustomer && atMostOneLost && LevelAdsOrFacade().IsRewardedVideoAvailable()) {
      SetShown(BlackBG, true);
      FadeMusicOut();
      ShowDialog(levelFailExtraCustomerDialog);
      return;  // nothing is saved until the offer is answered
    }
    CreditFail();
    FadeMusicOut();
    SetShown(BlackBG, true);
    OnCrossBtnOnFail();
    return;
  }

  IsGameEnd = true;
  Store& store = world().store();
  GameManager* gm = GameManager::Instance();
  if (keys::RateUs.Get(store) == 0 && gm) {
    gm->rateUsCount += 1;
    if (gm->rateUsCount % 2 == 0) {
      // The prompt's buttons are each followed by CompletePanel; until then
      // the pass waits to be credited.
      passPending_ = true;
      SetShown(BlackBG, true);
      ShowDialog(RateUsDialog);
      FadeMusicOut();
      return;
    }
  }
  FadeMusicOut();
  CompletePanel();
}

void Gameplay::CreditFail() {
  IsGameEnd = true;
  if (resultCredited_) return;
  resultCredited_ = true;
  Store& store = world().store();
  // Tips only count on a pass.
  CreditCoins(store, LabelInt(world(), EarnedCoins, "EarnedCoins"));
  std::ignore = store.Flush();
}

void Gameplay::CreditPass() {
  IsGameEnd = true;
  passPending_ = false;
  if (resultCredited_) return;
  resultCredited_ = true;
  Store& store = world().store();
  CreditCoins(store, int64_t{LabelInt(world(), EarnedCoins, "EarnedCoins")} + LabelInt(world(), rewardCoins, "rewardCoins"));
  std::ignore = store.Flush();

  // Best stars: for the k-th mark earned, a saved value of at most k - 1
  // becomes k, so the best only grows.
  const int level = CurrentLevel();
  const std::string starsName = keys::StarsKey(level);
  for (int k = 1; k <= 3; ++k) {
    if (!Shown(this->*kReveals[k - 1].mark)) continue;
    if (store.GetInt(starsName, keys::kStarsDefault) <= k - 1) store.SetInt(starsName, k);
  }

  // Passing the highest unlocked level opens the next one; level 10 is the last.
  if (level == keys::unlockedLevels.Get(store) && level >= keys::kFirstLevel && level < keys::kLastLevel) {
    keys::isUnlockShown.Set(store, 0);
    keys::unlockedLevels.Set(store, keys::unlockedLevels.Get(store) + 1);
  }
}

void Gameplay::CompletePanel() {
  if (leaving_ || Shown(levelPass)) return;
  CreditPass();
  // The star reveals run on game time, and a pause opened over the rate
  // prompt must not hold them back.
  CloseDialog(pauseDialog);
  world().clock().setTimeScale(1);
  SetShown(BlackBG, true);
  ShowDialog(levelPass);
  SetLabelText(world(), levelPass_EarnedCoins, EarnedCoins ? EarnedCoins->text() : "0", "levelPass_EarnedCoins");
  SetLabelText(world(), levelPass_Tips, rewardCoins ? rewardCoins->text() : "0", "levelPass_Tips");
  PlayEffect(&SoundManager::LevelCompleted);
  // Each mark earned reveals its dialog star and every one before it; a star
  // revealed twice simply stays shown.
  for (std::size_t m = 0; m < std::size(kReveals); ++m) {
    if (!Shown(this->*kReveals[m].mark)) continue;
    for (std::size_t s = 0; s <= m; ++s) {
      if (Element* star = (this->*kReveals[s].dialogStar).get()) StartRoutine(ShowStar(star, kReveals[s].delay));
    }
  }
}

void Gameplay::OnCrossBtnOnFail() {
  if (leaving_ || Shown(levelFail)) return;
  // The declined offer credits the earnings as the plain fail does (once).
  CreditFail();
  // Time stood still behind the offer; the level is over, so the music's
  // fade may finish.
  world().clock().setTimeScale(1);
  CloseDialog(levelFailExtraCustomerDialog);
  SetShown(BlackBG, true);
  ShowDialog(levelFail);
  const std::string earned = EarnedCoins ? EarnedCoins->text() : "0";
  SetLabelText(world(), levelFail_EarnedCoins, earned, "levelFail_EarnedCoins");
  SetLabelText(world(), levelFail_GoalEarnedCoins, earned, "levelFail_GoalEarnedCoins");
  SetLabelText(world(), levelFail_TargetCoins, targetCoins ? targetCoins->text() : "0", "levelFail_TargetCoins");
  PlayEffect(&SoundManager::Levelfail);
}

void Gameplay::OnRewardedClick(Element* button) {
  PlayButtonClick();
  rewardedBtnName = button ? button->name() : std::string();
}

void Gameplay::RequestRewardedVideo(Element* button) {
  OnRewardedClick(button);
  if (!LevelAdsOrFacade().IsRewardedVideoAvailable()) {
    Element* panel = button ? button->parent() : nullptr;
    if (NoVideoNote* note = panel ? panel->GetComponent<NoVideoNote>() : nullptr) note->Show();
  }
  Handle<Gameplay> self(this);
  LevelAdsOrFacade().ShowRewardedVideo(*this, [self] {
    if (self) self->OnRewardExtraCustomer();
  });
}

void Gameplay::OnRewardExtraCustomer() {
  if (leaving_) return;
  if (rewardedBtnName == names::kVideoBtn) {
    // Only the open offer grants the customer: a reward that arrives after
    // the offer was declined changes nothing.
    if (isExtraCustomer || IsGameEnd || !Shown(levelFailExtraCustomerDialog)) {
      LogWarning(world().log(), "Level", "an extra-customer reward without an open offer is ignored");
      return;
    }
    isExtraCustomer = true;
    SetShown(BlackBG, false);
    CloseDialog(levelFailExtraCustomerDialog);
    const int total = LabelInt(world(), totalCustomers, "totalCustomers") + 1;
    SetLabelText(world(), totalCustomers, std::to_string(total), "totalCustomers");
    SetLabelText(world(), CustomerNumbers, std::to_string(total), "CustomerNumbers");
    ResetCustomer(customers[0].get());
    world().clock().setTimeScale(1);
    // The music faded out with the first end; play goes on with it.
    if (SoundManager* sound = SoundManager::Instance()) sound->ZeroToFull();
  } else if (rewardedBtnName == market::kRewardedVideo) {
    SetShown(GetCoinPanel, true);
    SetShown(upgradeBlackBG, true);
    Store& store = world().store();
    const int32_t total = CreditCoins(store, kCoinReward);
    Element* label = Market ? Market->Find(market::kTotalCoins) : nullptr;
    if (Text* text = label ? label->GetComponent<Text>() : nullptr)
      text->setText(std::to_string(total));
    else
      LogWarning(world().log(), "Level", "the market has no '" + std::string(market::kTotalCoins) + "' label");
    std::ignore = store.Flush();
    PriceCheckAndDim();
  }
}

void Gameplay::SetZeroTimeScale() { world().clock().setTimeScale(0); }

void Gameplay::ShowDialog(const Handle<Element>& dialog) {
  SetShown(dialog, true);
  if (dialog) RestartForward(dialog->GetComponent<TweenPosition>());
}

void Gameplay::CloseDialog(const Handle<Element>& dialog) {
  if (!dialog) return;
  dialog->SetActive(false);
  if (auto* tween = dialog->GetComponent<TweenPosition>()) tween->Rewind();
}

LevelAds& Gameplay::LevelAdsOrFacade() { return ads ? *ads : FacadeAds(); }

}  // namespace ovr
