#include "app/autoplay/end_dialogs.h"

#include <string>

namespace ovr::autoplay {

namespace {

const std::string kDialogs = "Root/Gameplay/Dialogs/";
const std::string kPass = kDialogs + "LevelPass";
const std::string kFail = kDialogs + "LevelFail";
const std::string kOffer = kDialogs + "ExtraCustomer";
const std::string kRateUs = kDialogs + "RateUs";
const char* const kStars[3] = {"/Star1", "/Star2", "/Star3"};
constexpr double kStarReveals = 2.6;  // the pass dialog's stars pop in over 2.2 s of game time
constexpr double kPanelLimit = 10;    // seconds a shown panel may take to take taps

}  // namespace

bool EndDialogs::AnyShown() const {
  const ScreenView& v = session_.view();
  return v.Shown(kPass) || v.Shown(kFail) || v.Shown(kOffer) || v.Shown(kRateUs);
}

Ending EndDialogs::Look(LevelResult& r) {
  ScreenView& v = session_.view();
  // The offer's video plays over the dialogs: wait for it to close.
  if (session_.AdShown()) return Ending::None;
  if (v.Shown(kRateUs)) {
    session_.TapWhenShown(kRateUs + "/Later", kPanelLimit);
    return Ending::None;
  }
  if (v.Shown(kOffer)) {
    if (skill_.watchOffer && !videoTried_) {
      videoTried_ = true;
      if (session_.TapWhenShown(kOffer + "/VideoBtn", kPanelLimit)) r.offer = "watched";
    } else if (session_.TapWhenShown(kOffer + "/Close", kPanelLimit)) {
      r.offer = "declined";
    }
    return Ending::None;
  }
  if (v.Shown(kPass)) {
    session_.Advance(kStarReveals);
    r.passed = true;
    r.stars = 0;
    for (const char* star : kStars)
      if (v.Shown(kPass + star)) ++r.stars;
    r.earnings = v.Number(kPass + "/EarnedCoins");
    return Ending::Passed;
  }
  if (v.Shown(kFail)) {
    r.passed = false;
    r.stars = 0;
    r.earnings = v.Number(kFail + "/EarnedCoins");
    r.objective = v.Number(kFail + "/Goal/TargetCoins", r.objective);
    return Ending::Failed;
  }
  return Ending::None;
}

}  // namespace ovr::autoplay
