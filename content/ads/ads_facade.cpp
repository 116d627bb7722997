/*
 * Builds the element tree around the ads manager and connects its parts. BuildAdsFacade creates
 * the root with the manager component, then gives each ad unit its own child through AddUnit and
 * stores the component's address in a manager field. One more child holds the remote values
 * together with the loader that reads them, and BuildRewardPanel supplies the offer panel last.
 * The caller gets the root element back.
 */
#include "content/ads/ads_facade.h"

#include "ads/ad_unit_ids.h"
#include "ads/ads_manager_wrapper.h"
#include "ads/ads_unit_loader.h"
#include "ads/remote_values.h"
#include "ads/rewarded_inter_panel.h"
#include "content/screens/widgets.h"
#include "platform/ui.h"

namespace ovr {
namespace {

using screens::kCanvasHeight;
using screens::kCanvasWidth;

// T needs an adUnitIds member that accepts an AdUnitIds, which is moved into it. The reference
// returned is to the component, not its element, because the manager's fields point at components.
template <class T>
T& AddUnit(World& world, Element& parent, const char* name, AdUnitIds ids) {
  T& unit = world.CreateElement(name, &parent)->AddComponent<T>();
  unit.adUnitIds = std::move(ids);
  return unit;
}

RewardedInterPanel& BuildRewardPanel(World& world, Element& parent) {
  Element* panel = world.CreateElement("RewardPanel", &parent);
  panel->setLocalPosition({kCanvasWidth / 2, kCanvasHeight / 2, 0});
  panel->setSize({kCanvasWidth, kCanvasHeight});
  auto& canvas = panel->AddComponent<Canvas>();
  canvas.setSortingOrder(kRewardPanelOrder);
  canvas.setScreenSpace(true);
  Element* backdrop =
      screens::MakePicture(world, *panel, "Backdrop", "backdrop", {0, 0, 0}, {kCanvasWidth, kCanvasHeight});
  backdrop->GetComponent<Image>()->setRaycastTarget(true);  // the screen beneath takes no taps
  screens::MakePicture(world, *panel, "Panel", "panel", {0, 0, 0}, {980, 600});
  Element* reward = screens::MakeLabel(world, *panel, "RewardMsg", "", {0, -120, 0}, {860, 90}, 56);
  Element* line =
      screens::MakeLabel(world, *panel, "msg", RewardedInterPanel::CountdownLine(5), {0, 10, 0}, {860, 80}, 48);
  // Added after the two labels, so its text fields can be filled at once from elements that
  // already exist.
  auto& offer = panel->AddComponent<RewardedInterPanel>();
  offer.RewardMsg = reward->GetComponent<Text>();
  offer.msg = line->GetComponent<Text>();
  // The button lies under the same panel that carries the offer, so the listener keeps a plain
  // pointer to it.
  RewardedInterPanel* raw = &offer;
  screens::MakeButton(world, *panel, "NoThanks", "button_red", Msg("No thanks"), {0, 180, 0}, {360, 110},
                      [raw] { raw->Nothanks(); });
  panel->SetActive(false);
  return offer;
}

}  // namespace

Element* BuildAdsFacade(World& world, Element& parent) {
  Element* root = world.CreateElement(kAdsManagerName, &parent);
  auto& ads = root->AddComponent<AdsManagerWrapper>();
  ads._inter = &AddUnit<AdsInterstitial>(world, *root, "Interstitial", DefaultAdUnitIds::Interstitial());
  ads._rewarded = &AddUnit<AdsRewardedVideo>(world, *root, "RewardedVideo", DefaultAdUnitIds::Rewarded());
  ads._banner = &AddUnit<AdsBanner>(world, *root, "Banner", DefaultAdUnitIds::Banner());
  ads._rectBanner = &AddUnit<AdsBanner>(world, *root, "RectBanner", DefaultAdUnitIds::RectBanner());
  ads._appOpen = &AddUnit<AdsAppOpen>(world, *root, "AppOpen", DefaultAdUnitIds::AppOpen());
  // Same component type as _inter, but a separate element with its own ids.
  ads._cp = &AddUnit<AdsInterstitial>(world, *root, "CpInterstitial", DefaultAdUnitIds::Cp());
  ads._rewardInter =
      &AddUnit<AdsRewardedInterstitial>(world, *root, "RewardedInterstitial", DefaultAdUnitIds::RewardInter());

  Element* loaderElement = world.CreateElement("AdsUnitLoader", root);
  auto& values = loaderElement->AddComponent<RemoteValues>();
  auto& loader = loaderElement->AddComponent<AdsUnitLoader>();
  loader.remoteValues = &values;

  ads.RewardPanel = &BuildRewardPanel(world, *root);
  return root;
}

}  // namespace ovr
