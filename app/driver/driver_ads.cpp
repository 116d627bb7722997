// Ads, the application's focus and the settings: ads, expect ads, ad ...,
// expect ad, focus, setting, settings.
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager_wrapper.h"
#include "app/driver/driver.h"
#include "app/driver/script_line.h"
#include "core/saved_keys.h"
#include "platform/world.h"

namespace ovr::driver {
namespace {

// Gives a reference, so callers need no null check of their own. This relies on Failed not
// returning, because the pointer is dereferenced right after it.
AdsManagerWrapper& Facade() {
  AdsManagerWrapper* ads = AdsManagerWrapper::Instance();
  if (ads == nullptr) Failed("there is no ads facade in this run");
  return *ads;
}

}  // namespace

// Reads the events from world_.ads() and not through Facade(), so it also answers in a run where
// Facade() would fail.
Json Driver::Ads(ScriptLine& line) {
  line.End();
  return Json{{"events", world_.ads().TakeEvents()}};
}

// expect ads A,B,...|none: the ad events since the last `ads` (drained, as `ads` does).
Json Driver::ExpectAds(ScriptLine& line) {
  const std::string value = line.Rest();
  // An empty list is refused, so a script that expects no events has to say `none`. The check
  // comes before the events are taken, which leaves them in place for the next command.
  if (value.empty()) Malformed("expect ads: expected a comma-separated list of events, or none");
  const std::vector<std::string> expected = ParseNameList(value, "event list");
  const std::vector<std::string> events = world_.ads().TakeEvents();
  const Json actual = events;
  // The lists are compared element by element, so order and repeats count: events B,A do not
  // satisfy `expect ads A,B`. The events are already taken by now, so a mismatch uses them up as
  // well.
  if (events != expected)
    Failed("expect ads: expected " + value + ", got " + (events.empty() ? "none" : actual.dump()),
           Json{{"actual", actual}});
  return Json{{"actual", actual}};
}

// ExpectAd looks its fields up in this object, so a field added here can be checked at once. It
// parses the expected value as a boolean or a 32-bit integer, so a field of another type needs a
// change there too.
Json Driver::AdState() {
  AdsManagerWrapper& ads = Facade();
  // A unit that is not set reads as false, so the state can be asked for before any unit exists.
  auto ready = [](const auto& unit) { return unit && unit->IsAdAvailable(); };
  return Json{{"initialised", ads.InitSucceded},
              {"adShown", ads.AdShown},
              {"interstitial", ads.IsInterstitialAvailable()},
              {"rewarded", ads.IsRewardedVideoAvailable()},
              {"rewardedInterstitial", ready(ads._rewardInter)},
              {"appOpen", ready(ads._appOpen)},
              {"rewards", *rewardsGranted_}};
}

// ad init [CONSENT] | ad show FORMAT | ad hide banner|rectangle | ad state
Json Driver::AdCommand(ScriptLine& line) {
  const std::string sub = line.Next("ad command (init, show, hide, state)");
  // Fetched before the subcommand is looked at, so in a run without a facade even `ad state`
  // fails.
  AdsManagerWrapper& ads = Facade();
  if (sub == "init") {
    // Without an argument the stored consent decides, and a stored value other than 1 counts as no
    // consent. An argument overrides it for this call and is not written to the store here.
    bool consent = keys::userConsent.Get(world_.store()) == 1;
    if (auto arg = line.NextOptional()) consent = ParseBool(*arg, "consent");
    line.End();
    ads.initialize(consent);
    world_.Settle();
    return Json::object();
  }
  if (sub == "state") {
    line.End();
    return AdState();
  }
  // Past `init` and `state` a format is read before the subcommand is checked, so a misspelt
  // subcommand is reported as unknown only when something follows it.
  const std::string format = line.Next("format");
  line.End();
  // The driver's rewards count in `ad state`; the facade is their owner.
  std::shared_ptr<int> counter = rewardsGranted_;
  ovr::Log* diagnostics = &world_.log();
  // The callback holds the counter by shared pointer, so a reward that arrives after this command
  // has returned still has a valid count to raise. The log is held as a plain pointer, so the
  // world must outlive the callback. Only the rewarded, rewardedInterstitial and offer formats are
  // handed it.
  RewardAction reward(ads, [counter, diagnostics] {
    ++*counter;
    diagnostics->Info("[driver] reward granted");
  });
  if (sub == "show") {
    if (format == "interstitial")
      ads.ShowInterstitial();
    else if (format == "cp")
      ads.ShowCpinterstitial();
    else if (format == "rewarded")
      ads.ShowRewardedVideo(reward);
    else if (format == "rewardedInterstitial")
      ads.ShowRewardedInterStitial(reward);
    else if (format == "offer")
      ads.ShowRewardedInterStitialHandler(reward, "Driver reward", true);
    else if (format == "appOpen")
      ads.ShowAppOpen();
    else if (format == "banner")
      ads.ShowBanner(BannerPosition::Bottom, BannerSize::FullWidthAdaptive());
    else if (format == "rectangle")
      ads.ShowRectBanner(BannerPosition::BottomRight, BannerSize::MediumRectangle());
    else
      Malformed("unknown ad format '" + format +
                "' (interstitial, cp, rewarded, rewardedInterstitial, offer, appOpen, banner, rectangle)");
  } else if (sub == "hide") {
    if (format == "banner")
      ads.HideBanner();
    else if (format == "rectangle")
      ads.HideRectBanner();
    else
      Malformed("unknown banner '" + format + "' (banner, rectangle)");
  } else {
    Malformed("unknown ad command '" + sub + "' (init, show, hide, state)");
  }
  // The answer is empty whether or not an ad came up, since no result of the calls above is looked
  // at. A script finds out with `expect ad` or `expect ads`.
  world_.Settle();
  return Json::object();
}

// expect ad FIELD VALUE: a field of `ad state` (booleans, or the rewards count).
Json Driver::ExpectAd(ScriptLine& line) {
  const std::string field = line.Next("field");
  const std::string value = line.Next("value");
  line.End();
  // One snapshot serves the lookup, the comparison and the reported value, so they cannot
  // disagree.
  const Json state = AdState();
  if (!state.contains(field)) {
    std::string names;
    for (auto& [key, v] : state.items()) names += (names.empty() ? "" : ", ") + key;
    Malformed("unknown ad field '" + field + "' (" + names + ")");
  }
  const Json actual = state[field];
  // The field's current type decides how VALUE is read: `adShown` takes a boolean and `rewards` an
  // integer, so `expect ad rewards true` is a malformed command and not a failed expectation.
  const Json expected = actual.is_boolean() ? Json(ParseBool(value, "value")) : Json(ParseInt32(value, "value"));
  if (actual != expected)
    Failed("expect ad " + field + ": expected " + value + ", got " + actual.dump(), Json{{"actual", actual}});
  return Json{{"actual", actual}};
}

// focus false | focus true: the application goes to the background / comes back.
Json Driver::Focus(ScriptLine& line) {
  const bool focused = ParseBool(line.Next("focus (true or false)"), "focus");
  line.End();
  world_.SetApplicationFocus(focused);
  world_.Settle();
  return Json::object();
}

// setting KEY VALUE: sets a setting for this run (the file is not written).
Json Driver::Setting(ScriptLine& line) {
  const std::string key = line.Next("setting");
  const std::string value = line.Next("value");
  line.End();
  if (const Outcome set = world_.settings().Set(key, value); !set) Malformed(set.reason());
  world_.Settle();  // a new language shows at once
  return Json{{"key", key}, {"value", value}};
}

Json Driver::SettingsCommand(ScriptLine& line) {
  line.End();
  Json all = Json::object();
  for (const auto& [key, value] : world_.settings().All()) all[key] = value;
  return Json{{"settings", std::move(all)}};
}

}  // namespace ovr::driver
