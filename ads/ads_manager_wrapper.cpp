/*
 * Routes the game's ad requests to the format components and keeps the one registered facade that
 * Instance() hands out. Awake registers the first facade and destroys the element of a later one.
 * initialize() starts the service, whose answer runs LoadSequence; that requests the formats in
 * steps and then sets InitSucceded, the flag that show methods such as ShowInterstitial test
 * first. AdShown is shared with the format components, which set it on a show and clear it on a
 * return to the foreground.
 */
#include "ads/ads_manager_wrapper.h"

#include "ads/rewarded_inter_panel.h"
#include "core/saved_keys.h"
#include "platform/log_line.h"
#include "platform/world.h"

namespace ovr {
namespace {

// The registered facade of this run; reset when a new world (run) begins.
Handle<AdsManagerWrapper>& Registered() {
  // Built on first use, so it exists whichever source file's static initialisation asks for it
  // first.
  static Handle<AdsManagerWrapper> instance;
  return instance;
}

void ResetRegistration() { Registered().reset(); }

// The comma expression registers the reset hook during static initialisation; the bool only gives
// the call a place to run.
const bool kResetHookAdded = (World::AddResetHook(&ResetRegistration), true);

}  // namespace

AdsManagerWrapper* AdsManagerWrapper::Instance() {
  (void)kResetHookAdded;
  AdsManagerWrapper* ads = Registered().get();
  // A facade already marked for destruction counts as none, so a new one can register before the
  // old one is gone.
  return ads && !ads->destroyRequested() ? ads : nullptr;
}

void AdsLog(Component& from, const std::string& text) {
  if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance())
    ads->Log(text);
  else
    LogInfo(from.world().log(), "Ads", text);
}

void AdsManagerWrapper::Awake() {
  if (AdsManagerWrapper* other = Instance(); other && other != this) {
    world().Destroy(&element());
    return;
  }
  Registered().reset(this);
  world().KeepAcrossLoads(&element());
}

void AdsManagerWrapper::OnDestroy() {
  // A duplicate turned away in Awake is destroyed too, and must not clear the registration of the
  // facade that stays.
  if (Registered().get() == this) Registered().reset();
}

void AdsManagerWrapper::Log(const std::string& text) {
  LogInfo(world().log(), "Ads", text);
  if (Text* line = _log.get()) line->setText(text);
}

void AdsManagerWrapper::initialize(bool consent) {
  (void)consent;  // the saved answer is read when the sequence starts, so a later change counts
  Log("Init Called");
  Handle<AdsManagerWrapper> self(this);
  world().ads().Initialize([self](const std::vector<AdapterStatus>& adapters) {
    if (AdsManagerWrapper* ads = self.get(); ads && !ads->destroyRequested()) ads->OnInitComplete(adapters);
  });
  if (!testDeviceIds.empty()) world().ads().SetTestDeviceIds(testDeviceIds);
}

void AdsManagerWrapper::ReloadForConsent() {
  // The handles have different types, so each pointer is cast to the shared base for one loop;
  // empty handles come out null and are skipped.
  for (FullScreenAdUnit* unit :
       {static_cast<FullScreenAdUnit*>(_inter.get()), static_cast<FullScreenAdUnit*>(_rewarded.get()),
        static_cast<FullScreenAdUnit*>(_rewardInter.get()), static_cast<FullScreenAdUnit*>(_appOpen.get()),
        static_cast<FullScreenAdUnit*>(_cp.get())}) {
    if (unit) unit->Reload();
  }
  if (auto* banner = _banner.get()) banner->Reload();
  if (auto* rect = _rectBanner.get()) rect->Reload();
}

void AdsManagerWrapper::OnInitComplete(const std::vector<AdapterStatus>& adapters) {
  for (const AdapterStatus& a : adapters)
    world().log().Info("Adapter: " + a.name + (a.ready ? " is initialized." : " not ready."));
  StartRoutine(LoadSequence(), "LoadSequence");
}

Routine AdsManagerWrapper::LoadSequence() {
  Log("Init Success");
  // The player's own answer, never a "yes" on their behalf.
  world().ads().SetMediationConsent(keys::userConsent.Get(world().store()) == 1);
  if (auto* inter = _inter.get()) inter->LoadAd();
  // The waits run with or without a component to load; three of 0.2 s put the app-open request and
  // InitSucceded about 0.6 s of game time after the start.
  co_await WaitGameTime{kLoadStepSeconds};
  if (auto* rewarded = _rewarded.get()) rewarded->LoadAd();
  co_await WaitGameTime{kLoadStepSeconds};
  if (auto* rewardInter = _rewardInter.get()) rewardInter->LoadAd();
  co_await WaitGameTime{kLoadStepSeconds};
  if (auto* appOpen = _appOpen.get()) appOpen->LoadAd();
  // Set once the loads are requested, not answered, so the availability methods test the ad itself
  // as well.
  InitSucceded = true;
}

void AdsManagerWrapper::ShowInterstitial() {
  if (!InitSucceded) return;
  if (auto* inter = _inter.get()) inter->ShowAd();
}

void AdsManagerWrapper::ShowCpinterstitial() {
  if (!InitSucceded) return;
  if (auto* cp = _cp.get()) cp->ShowAd();
}

bool AdsManagerWrapper::IsInterstitialAvailable() const {
  const auto* inter = _inter.get();
  return InitSucceded && inter && inter->IsAdAvailable();
}

void AdsManagerWrapper::ShowRewardedVideo(RewardAction reward) {
  if (!InitSucceded) return;
  if (auto* rewarded = _rewarded.get()) rewarded->ShowAd(std::move(reward));
}

bool AdsManagerWrapper::IsRewardedVideoAvailable() const {
  const auto* rewarded = _rewarded.get();
  return InitSucceded && rewarded && rewarded->IsAdAvailable();
}

void AdsManagerWrapper::ShowRewardedInterStitial(RewardAction reward) {
  if (!InitSucceded) return;
  if (auto* rewardInter = _rewardInter.get()) rewardInter->ShowAd(std::move(reward));
}

void AdsManagerWrapper::ShowRewardedInterStitialHandler(RewardAction reward, const std::string& message,
                                                        bool noThanks) {
  auto* rewardInter = _rewardInter.get();
  RewardedInterPanel* panel = RewardPanel.get();
  // The ad is checked now but shown only after the panel's countdown, when
  // ShowRewardedInterStitial leads to a second check. With no ad or no panel the reward is dropped
  // without being run.
  if (rewardInter && rewardInter->IsAdAvailable() && panel) {
    panel->Reward = std::move(reward);
    if (Text* text = panel->RewardMsg.get()) text->setMessage(Msg(message.c_str()));
    panel->NothankAd = noThanks;
    panel->element().SetActive(true);
    return;
  }
  if (noThanks) ShowInterstitial();
}

void AdsManagerWrapper::ShowBanner(BannerPosition position, BannerSize size) {
  if (TopBannerCalled) return;
  // Set before the handle is tested, so a first call counts even with no banner component to show.
  TopBannerCalled = true;
  if (auto* banner = _banner.get()) banner->ShowBanner(position, size);
}

void AdsManagerWrapper::HideBanner() {
  if (!InitSucceded) return;
  if (auto* banner = _banner.get()) banner->HideBanner();
}

void AdsManagerWrapper::ShowRectBanner(BannerPosition position, BannerSize size) {
  if (!InitSucceded) return;
  if (auto* rect = _rectBanner.get()) rect->ShowBanner(position, size);
}

void AdsManagerWrapper::HideRectBanner() {
  if (!InitSucceded) return;
  if (auto* rect = _rectBanner.get()) rect->HideBanner();
}

void AdsManagerWrapper::ShowAppOpen() {
  if (!InitSucceded) return;
  if (auto* appOpen = _appOpen.get()) appOpen->ShowAd();
  AdShown = true;
}

}  // namespace ovr
