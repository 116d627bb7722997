#pragma once
// The ad components, one per format, children of the ads facade's element.
// Each keeps three ad-unit identifiers (replaced by AdsUnitLoader) and an
// index of its own into them, reads the saved "userConsent" at each load,
// and writes a line with the index to the facade's Log.
//
//   FullScreenAdUnit         load / is-available / show, the identifier walk
//     AdsInterstitial        sets AdShown when it shows
//     RewardedAdUnit         keeps the reward action of the shown ad
//       AdsRewardedVideo
//       AdsRewardedInterstitial
//     AdsAppOpen             its own rule on the return to the foreground
//   AdsBanner                a banner view at a position with a size
//
// Identifier walk: a failed load moves to the next identifier and loads
// again; a failure with the last one logs it, goes back to the first and
// stops until the next load. A shown ad, once closed, loads again from the
// first identifier.
//
// The service's answers arrive through the report queue; each callback holds
// a weak handle to its component, so an answer for a destroyed one is dropped.
#include <cstdint>
#include <memory>
#include <string>

#include "ads/ad_unit_ids.h"
#include "ads/reward_action.h"
#include "platform/ad_service.h"
#include "platform/component.h"

namespace ovr {

class FullScreenAdUnit : public Component {
 public:
  AdUnitIds adUnitIds;
  bool userConsent = false;  // the saved "userConsent" as of the last load

  AdFormat format() const { return format_; }
  int index() const { return index_; }
  bool loading() const { return loading_; }
  // Requests an ad with the current identifier (nothing while one is loading
  // or ready).
  void LoadAd();
  bool IsAdAvailable() const { return ad_ && ad_->CanShow(); }
  // Drops the ready ad, or forgets the load on its way, and loads again from
  // the first identifier (with the saved consent as it is now). Nothing
  // happens when there is neither.
  void Reload();

 protected:
  explicit FullScreenAdUnit(AdFormat format) : format_(format) {}
  // Shows the ready ad; false (and nothing happens) when there is none.
  bool ShowLoaded();
  virtual void OnRewardEarned() {}
  virtual void OnAdClosed() {}

 private:
  void OnLoaded(Result<std::unique_ptr<FullScreenAd>> loaded);

  AdFormat format_;
  int index_ = 0;
  bool loading_ = false;
  std::unique_ptr<FullScreenAd> ad_;
  uint64_t loadSerial_ = 0;  // answers to a forgotten load are ignored
};

class AdsInterstitial : public FullScreenAdUnit {
 public:
  AdsInterstitial() : FullScreenAdUnit(AdFormat::Interstitial) {}
  void ShowAd();
};

class RewardedAdUnit : public FullScreenAdUnit {
 public:
  // Shows the ready ad and keeps `reward` for it; the reward runs once, on
  // the first frame step after the service reports it earned, and only if
  // the screen that gave it still exists.
  void ShowAd(RewardAction reward);
  bool rewardPending() const { return rewardEarned_; }

 protected:
  explicit RewardedAdUnit(AdFormat format) : FullScreenAdUnit(format) { WantUpdate(); }
  void Update() override;
  void OnRewardEarned() override { rewardEarned_ = static_cast<bool>(reward_); }

 private:
  RewardAction reward_;
  bool rewardEarned_ = false;
};

class AdsRewardedVideo : public RewardedAdUnit {
 public:
  AdsRewardedVideo() : RewardedAdUnit(AdFormat::Rewarded) {}
};

class AdsRewardedInterstitial : public RewardedAdUnit {
 public:
  AdsRewardedInterstitial() : RewardedAdUnit(AdFormat::RewardedInterstitial) {}
};

class AdsAppOpen : public FullScreenAdUnit {
 public:
  static constexpr double kForegroundGapSeconds = 30;

  AdsAppOpen() : FullScreenAdUnit(AdFormat::AppOpen) {}
  void ShowAd();

 protected:
  // Back in the foreground: shows its ad when the facade is initialised, no
  // ad was just shown and the last such show is more than 30 s ago; then
  // clears the facade's AdShown in every case.
  void OnPauseChanged(bool paused) override;

 private:
  bool shownOnReturn_ = false;
  int64_t lastReturnShowUs_ = 0;  // real time
};

class AdsBanner : public Component {
 public:
  AdUnitIds adUnitIds;
  bool userConsent = false;

  void ShowBanner(BannerPosition position, BannerSize size);
  // Sets the hide request, clears the loading flag and destroys the view.
  void HideBanner();
  // A banner that is up (or loading) is replaced by a new one loaded with the
  // saved consent as it is now; a hidden one stays hidden.
  void Reload();

  int index() const { return index_; }
  bool hideRequested() const { return hideRequested_; }
  bool loading() const { return loading_; }
  bool hasBannerView() const { return bannerView_ != nullptr; }

 private:
  void LoadBanner();
  void OnBannerLoaded(bool ok);

  int index_ = 0;
  bool hideRequested_ = false;
  bool loading_ = false;
  BannerPosition position_ = BannerPosition::Bottom;
  BannerSize size_ = BannerSize::Standard();
  std::unique_ptr<BannerView> bannerView_;
  uint64_t loadSerial_ = 0;  // answers for a replaced view are ignored
};

}  // namespace ovr
