/*
 * Loads, shows and reloads ads through the world's ad service, with one flow for full-screen ads
 * and another for banners. A load reads the saved consent, sends the identifier at index_ and tags
 * the request with a serial; the answer leaves an ad ready or moves the walk on. Showing hands a
 * full-screen ad over to its own callbacks, and closing it starts the next load. The facade's
 * AdShown flag links the formats: a show sets it, and AdsAppOpen reads it on the return to the
 * foreground.
 */
#include "ads/ad_units.h"

#include <utility>

#include "ads/ads_manager_wrapper.h"
#include "core/saved_keys.h"
#include "platform/world.h"

namespace ovr {
namespace {

// The last valid index into the three-entry AdUnitIds; both identifier walks stop here, so index_
// stays within 0 to 2.
constexpr int kLastIndex = 2;

bool ReadConsent(Component& c) { return keys::userConsent.Get(c.world().store()) == 1; }

std::string FormatName(AdFormat f) { return std::string(AdFormatName(f)); }

}  // namespace

// ------------------------------------------------------------ full-screen

void FullScreenAdUnit::LoadAd() {
  // A held ad that CanShow refuses does not block a load; OnLoaded then replaces it.
  if (loading_ || IsAdAvailable()) return;
  userConsent = ReadConsent(*this);
  loading_ = true;
  AdsLog(*this, "Loading " + FormatName(format_) + " ad with id index " + std::to_string(index_));
  Handle<FullScreenAdUnit> self(this);
  const uint64_t serial = ++loadSerial_;
  world().ads().LoadFullScreen(format_, adUnitIds[static_cast<std::size_t>(index_)], AdRequest{userConsent},
                               [self, serial](Result<std::unique_ptr<FullScreenAd>> loaded) {
                                 FullScreenAdUnit* unit = self.get();
                                 // If a load tagged 1 is under way, Reload raises loadSerial_ to 2
                                 // and its LoadAd to 3, so the late answer to 1 is dropped.
                                 if (unit && !unit->destroyRequested() && serial == unit->loadSerial_)
                                   unit->OnLoaded(std::move(loaded));
                               });
}

void FullScreenAdUnit::Reload() {
  if (!ad_ && !loading_) return;
  ad_.reset();
  loading_ = false;
  ++loadSerial_;
  index_ = 0;
  LoadAd();
}

void FullScreenAdUnit::OnLoaded(Result<std::unique_ptr<FullScreenAd>> loaded) {
  // Cleared before the walk goes on, because LoadAd returns at once while it is set.
  loading_ = false;
  if (loaded && *loaded) {
    ad_ = std::move(loaded).value();
    AdsLog(*this, FormatName(format_) + " ad loaded with id index " + std::to_string(index_));
    return;
  }
  // When each identifier fails in turn, index_ goes 0, 1, 2 and back to 0 without a fourth
  // request.
  if (index_ < kLastIndex) {
    ++index_;
    LoadAd();
    return;
  }
  AdsLog(*this, FormatName(format_) + " ad failed to load with every id (" + loaded.reason() + ")");
  index_ = 0;
}

bool FullScreenAdUnit::ShowLoaded() {
  if (!IsAdAvailable()) return false;
  // Taken out of ad_ first, so IsAdAvailable is false until another load succeeds, and Reload
  // leaves the ad on screen alone.
  std::unique_ptr<FullScreenAd> ad = std::move(ad_);
  FullScreenAd& shown = *ad;
  Handle<FullScreenAdUnit> self(this);
  // The ad object stays alive with its callbacks until it closes.
  auto keep = std::make_shared<std::unique_ptr<FullScreenAd>>(std::move(ad));
  FullScreenEvents events;
  events.earnedReward = [self] {
    if (FullScreenAdUnit* unit = self.get()) unit->OnRewardEarned();
  };
  events.closed = [self, keep] {
    if (FullScreenAdUnit* unit = self.get(); unit && !unit->destroyRequested()) {
      unit->OnAdClosed();
      unit->index_ = 0;
      unit->LoadAd();
    }
  };
  events.failedToShow = [self, keep](const std::string& why) {
    if (FullScreenAdUnit* unit = self.get(); unit && !unit->destroyRequested()) {
      AdsLog(*unit, FormatName(unit->format_) + " ad could not be shown (" + why + ")");
      unit->index_ = 0;
      unit->LoadAd();
    }
  };
  shown.Show(std::move(events));
  return true;
}

void AdsInterstitial::ShowAd() {
  if (!ShowLoaded()) return;
  if (auto* ads = AdsManagerWrapper::Instance()) ads->AdShown = true;
}

// ------------------------------------------------------------------ rewarded

void RewardedAdUnit::ShowAd(RewardAction reward) {
  // Without this test, a call made while an ad is on screen would overwrite the reward kept for
  // it.
  if (!IsAdAvailable()) return;
  reward_ = std::move(reward);
  rewardEarned_ = false;
  ShowLoaded();
  // Also set for the rewarded interstitial, so its closing brings no app-open ad.
  if (auto* ads = AdsManagerWrapper::Instance()) ads->AdShown = true;
}

void RewardedAdUnit::Update() {
  // OnRewardEarned only raises this flag; the reward itself runs here, in the component's own
  // frame step.
  if (!rewardEarned_) return;
  rewardEarned_ = false;
  // Taken out first: one completed video grants its reward once.
  RewardAction reward = std::exchange(reward_, RewardAction{});
  if (!reward.Run()) AdsLog(*this, FormatName(format()) + " reward dropped: the screen that asked for it is gone");
}

// ------------------------------------------------------------------ app-open

void AdsAppOpen::ShowAd() {
  if (!ShowLoaded()) return;
  if (auto* ads = AdsManagerWrapper::Instance()) ads->AdShown = true;
}

void AdsAppOpen::OnPauseChanged(bool paused) {
  if (paused) return;
  AdsManagerWrapper* ads = AdsManagerWrapper::Instance();
  if (ads == nullptr) return;
  const int64_t now = world().clock().realMicros();
  // The first return skips the gap test. After a show at 100 s, a return at 130 s shows nothing,
  // since the gap must exceed 30 s, and one at 131 s may show.
  if (ads->InitSucceded && !ads->AdShown &&
      (!shownOnReturn_ || now - lastReturnShowUs_ > SecondsToMicros(kForegroundGapSeconds)) && IsAdAvailable()) {
    ShowAd();
    shownOnReturn_ = true;
    lastReturnShowUs_ = now;
  }
  // Cleared after the test, so an ad shown earlier holds back the app-open ad for one return.
  ads->AdShown = false;
}

// -------------------------------------------------------------------- banner

void AdsBanner::ShowBanner(BannerPosition position, BannerSize size) {
  hideRequested_ = false;
  position_ = position;
  size_ = size;
  if (bannerView_) {
    if (!loading_) bannerView_->Show();
    return;
  }
  index_ = 0;
  LoadBanner();
}

void AdsBanner::LoadBanner() {
  userConsent = ReadConsent(*this);
  loading_ = true;
  AdsLog(*this, "Loading banner ad with id index " + std::to_string(index_));
  bannerView_ = world().ads().CreateBanner(adUnitIds[static_cast<std::size_t>(index_)], size_, position_);
  const uint64_t serial = ++loadSerial_;
  Handle<AdsBanner> self(this);
  bannerView_->Load(AdRequest{userConsent}, [self, serial](bool ok) {
    AdsBanner* banner = self.get();
    if (banner == nullptr || banner->destroyRequested() || serial != banner->loadSerial_) return;
    banner->OnBannerLoaded(ok);
  });
}

void AdsBanner::OnBannerLoaded(bool ok) {
  loading_ = false;
  if (ok) {
    AdsLog(*this, "Banner ad loaded with id index " + std::to_string(index_));
    if (hideRequested_) bannerView_.reset();
    return;
  }
  // Each view is created for one identifier, so a failed one is destroyed and the walk creates
  // another.
  bannerView_.reset();
  if (hideRequested_) return;
  if (index_ < kLastIndex) {
    ++index_;
    LoadBanner();
    return;
  }
  AdsLog(*this, "Banner ad failed to load with every id");
  index_ = 0;
}

void AdsBanner::Reload() {
  if (hideRequested_ || !bannerView_) return;
  ++loadSerial_;
  bannerView_.reset();
  index_ = 0;
  LoadBanner();
}

void AdsBanner::HideBanner() {
  hideRequested_ = true;
  loading_ = false;
  ++loadSerial_;  // a load still on its way is forgotten
  // The view is destroyed rather than hidden, so the next ShowBanner creates and loads a new one
  // from the first identifier.
  bannerView_.reset();
}

}  // namespace ovr
