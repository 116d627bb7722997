// Buying an upgrade from the upgrade dialog, and closing the dialog.
#include "core/saved_keys.h"
#include "core/sound_manager.h"
#include "market/market_items.h"
#include "market/scene_parts.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace ovr {
using market::Show;

// Every path ends by refreshing the coin total and the prices, even when no label or item is
// found. A purchase saves its changes in one flush, after the dialog has been closed through
// OnCrossBtn.
void UpgradeMarket::OnUpgradeBtn(Text* label) {
  Store& store = world().store();
  const MarketItem* item = label ? FindMarketItem(label->text()) : nullptr;
  // The -1 stands for no item and matches neither branch below, so nothing is bought or shown.
  const int32_t bought = item ? item->upgraded->Get(store) : -1;
  int price = 0;
  if (bought == 1) {
    Show(DialogPart(market::kFullUpgraded), true);
    Show(DialogPart(market::kPanel), false);
  } else if (bought == 0 && ReadPrice(itemPrice.get(), "itemPrice", price)) {
    const int32_t coins = keys::TotalCoins.Get(store);
    // Exactly enough is enough: 300 coins at a price of 300 buys the item and leaves 0.
    if (coins < price) {
      std::ignore = store.Flush();
    } else {
      // Every write of the purchase lands in the one flush at the end.
      keys::UpgradeCount.Set(store, keys::UpgradeCount.Get(store) + 1);
      ShowUpgradedPicture(*item);
      if (item->upgraded == &keys::OvenUpgrade) Show(OvenLock.get(), false);
      item->upgraded->Set(store, 1);
      Show(DialogPart(market::kFullUpgraded), true);
      Show(DialogPart(market::kPanel), false);
      // Uses the balance read before the writes, which the check above proved to cover the price.
      keys::TotalCoins.Set(store, coins - price);
      if (item->price) item->price->Set(store, market::kUpgradedPrice);
      OnCrossBtn();
      if (Element* child = ItemChild(*item)) Show(child->FindChild(market::kCelebration), true);
      if (SoundManager* sound = SoundManager::Instance()) sound->PlayOneShots(sound->sparkle);
      std::ignore = store.Flush();
    }
  }
  ShowTotalCoins();
  PriceCheckAndDim();
}

// Also runs after a purchase, and puts the panel back in place of the fully upgraded view before
// hiding the dialog.
void UpgradeMarket::OnCrossBtn() {
  PlayButtonClick();
  Show(DialogPart(market::kFullUpgraded), false);
  Show(DialogPart(market::kPanel), true);
  if (auto* slide = upgradeDialog ? upgradeDialog->GetComponent<TweenPosition>() : nullptr) slide->Restart();
  Show(upgradeDialog.get(), false);
  Show(upgradeBlackBG.get(), false);
}

}  // namespace ovr
