#include "app/autoplay/market_policy.h"

#include <climits>

namespace ovr::autoplay {

namespace {

const std::string kKitchen = "Root/Gameplay/Kitchen/";
const std::string kDialogs = "Root/Gameplay/Dialogs/";
const std::string kMarket = kDialogs + "Market/";
const std::string kMarketButton = "Root/Gameplay/Hud/MarketBtn";
const std::string kBuy = kDialogs + "UpgradeDialog/Panel/Buy";
constexpr double kPanelLimit = 10;

// Each market item and what in the kitchen shows that this level uses it.
struct Use {
  const char* item;
  std::string shownWhen;
};
const Use kUses[] = {
    {"Cheese", kKitchen + "Ingredients/Cheese"},
    {"Salad", kKitchen + "Ingredients/Salad"},
    {"Chicken", kKitchen + "Ingredients/Chicken"},
    {"Paproni", kKitchen + "Ingredients/Paproni"},
    {"Olive", kKitchen + "Ingredients/Olive"},
    {"Mashroom", kKitchen + "Ingredients/Mashroom"},
    {"Fish", kKitchen + "Ingredients/Fish"},
    {"Pinapple", kKitchen + "Ingredients/Pinapple"},
    {"Beef", kKitchen + "Ingredients/Beef"},
    {"Drink", kKitchen + "Machines/ColaMachine"},
    {"Soup", kKitchen + "Machines/SoupMachine"},
    {"Leg", kKitchen + "Machines/LegMachine"},
    {"Oven", kKitchen + "OvenLock"},
};

// The cheapest item the kitchen uses that the market offers (not bought,
// pressable, price within `coins`); nullptr when none.
const Use* Cheapest(ScreenView& v, int coins, int& price) {
  const Use* best = nullptr;
  price = INT_MAX;
  for (const Use& use : kUses) {
    const std::string item = kMarket + use.item;
    if (!v.Shown(use.shownWhen) || v.Shown(item + "/tick") || !v.Pressable(item)) continue;
    const int p = v.Number(item + "/PriceTag/Price", -1);
    if (p < 0 || p > coins || p >= price) continue;
    best = &use;
    price = p;
  }
  return best;
}

}  // namespace

std::vector<Purchase> Shop(Session& s, double reaction, int& coinsSeen) {
  std::vector<Purchase> bought;
  ScreenView& v = s.view();
  coinsSeen = -1;
  if (!s.TapWhenShown(kMarketButton, kPanelLimit, reaction)) return bought;
  // The market slides in; its coin label is set as it opens.
  s.Advance(reaction);
  coinsSeen = v.Number(kMarket + "TotalCoinsBG/TotalCoins", 0);
  int coins = coinsSeen;
  int price = 0;
  while (const Use* use = Cheapest(v, coins, price)) {
    const std::string item = kMarket + use->item;
    if (!s.TapWhenShown(item, kPanelLimit, reaction) || !s.TapWhenShown(kBuy, kPanelLimit, reaction)) break;
    const int left = v.Number(kMarket + "TotalCoinsBG/TotalCoins", coins);
    if (left >= coins) break;  // nothing was bought: stop rather than tap again
    bought.push_back({use->item, coins - left});
    coins = left;
  }
  s.TapWhenShown(kMarket + "Close", kPanelLimit, reaction);
  return bought;
}

}  // namespace ovr::autoplay
