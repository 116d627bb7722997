#pragma once
// The market and its upgrades, on the level-play screen: the listing of the
// thirteen upgrades (what the saved coins can buy, what is bought), the
// upgrade dialog that each item opens, buying with saved coins, and the
// coin-reward panel reachable from the listing.
//
//   market_listing.cpp  OnMarket, OnMarketClose, PriceCheckAndDim, OnItemTapInMarket
//   upgrades.cpp        OnUpgradeBtn, OnCrossBtn
//
// The listing keeps no state: every refresh reads the saved store. A purchase
// takes the coins, marks the upgrade and raises the ingredient's price in one
// flush of the store, so a crash leaves either all of it or none.
// Nothing here touches the game clock: the level runs on while the market is open.
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace ovr {

struct MarketItem;

class UpgradeMarket : public Component {
 public:
  // Scene data. The market panel: one child per item (named as in
  // MarketItems()), each with a button, an image, "PriceTag" (with
  // "Coinimage" and "Price"), "tick", "Celeberation", "BeforeValue" and
  // "AfterValue"; and "TotalCoinsBG"/"TotalCoins". It has a position tween
  // whose slide-out ends in MarketSlidOut.
  Handle<Element> Market;
  Handle<Element> marketBlackBG;  // the backdrop the listing slides in over
  // The upgrade dialog (with a position tween): "Image"/"Tag", "Panel" with
  // "Timer" ("Before", "After"), "BeforeValue" and "AfterValue" (each with
  // "CoinImage" and "Tray") and "Price"; "FullUpgraded"; and "ItemName", the
  // label its buy button passes, which keeps the item's own name.
  Handle<Element> upgradeDialog;
  Handle<Element> upgradeBlackBG;  // behind the upgrade dialog and the coin-reward panel
  Handle<Element> GetCoinPanel;    // the coin-reward panel with its "RewardedVideo" button
  Handle<Text> itemPrice;          // the price of the item whose dialog is open
  // Whether an order of the current level asks for something the item (by
  // its market name) goes into; set by the level screen, empty: not known.
  std::function<bool(std::string_view item)> orderedHere;

  // The upgraded pictures of the items.
  std::string Cheese_UpgradedSprite, Beef_UpgradedSprite, Chicken_UpgradedSprite, Oven_UpgradedSprite,
      Fish_UpgradedSprite, Drink_UpgradedSprite, Mashroom_UpgradedSprite, Olive_UpgradedSprite, Paproni_UpgradedSprite,
      Pinapple__UpgradedSprite, Salad_UpgradedSprite, Soup_UpgradedSprite, Leg_UpgradedSprite;
  // Pictures elsewhere on the screen that show the upgraded sprite once bought.
  Handle<Element> BeefUpgrade, CheeseUpgrade, FishUpgrade, PaproniUpgrade;
  // The second oven's padlock: it goes when the oven is bought, as the oven
  // works at once (the table sets it only when a level starts).
  Handle<Element> OvenLock;

  // ---- the listing
  // Refreshes the listing and slides it in.
  void OnMarket();
  // Slides the listing out; its end hides it (MarketSlidOut).
  void OnMarketClose();
  // The end of the slide-out: the listing and its backdrop are hidden, so the
  // market counts as closed.
  void MarketSlidOut();
  // Per item: bought (upgraded picture, tick, no price tag), affordable
  // (interactable, white) or not (not interactable, grey).
  void PriceCheckAndDim();
  // Fills and opens the upgrade dialog for a tapped item child.
  void OnItemTapInMarket(Element* item);
  bool IsMarketOpen() const;
  bool IsUpgradeDialogOpen() const;

  // ---- buying
  // Buys the upgrade that the label's text names, if the coins suffice.
  void OnUpgradeBtn(Text* label);
  // Closes the upgrade dialog.
  void OnCrossBtn();

  // ---- the coin-reward panel
  void OnGetCoinsBtn();
  void OnGetCoinsClose();

  // The market's "TotalCoinsBG"/"TotalCoins" label = the saved coins.
  void ShowTotalCoins();

 protected:
  // Pictures of upgrades bought in earlier levels show upgraded from the start.
  void Start() override;

 private:
  Element* ItemChild(const MarketItem& item);
  // The item's picture elsewhere on the screen, if it has one, shows its upgraded sprite.
  void ShowUpgradedPicture(const MarketItem& item);
  Element* DialogPart(std::string_view path);
  // A price label as a whole number of coins, 0 or more; anything else is a
  // configuration fault, logged once per label, and reads as none.
  bool ReadPrice(const Text* label, std::string_view what, int& price);
  void ReportOnce(const std::string& what, const std::string& message);

  std::set<std::string> reported_;
};

}  // namespace ovr
