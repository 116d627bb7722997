#include "app/autoplay/market_policy.h"

#include <climits>

#include "kitchen/pizza_table/layers.h"
#include "market/market_items.h"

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
  std::string_view item;
  std::string shownWhen;
};
std::string Ingredient(const char* layer) { return kKitchen + "Ingredients/" + layer; }
const Use kUses[] = {
    {market::Cheese, Ingredient(layers::Cheese)},
    {market::Salad, Ingredient(layers::Salad)},
    {market::Chicken, Ingredient(layers::Chicken)},
    {market::Paproni, Ingredient(layers::Paproni)},
    {market::Olive, Ingredient(layers::Olive)},
    {market::Mashroom, Ingredient(layers::Mashroom)},
    {market::Fish, Ingredient(layers::Fish)},
    {market::Pinapple, Ingredient(layers::Pinapple)},
    {market::Beef, Ingredient(layers::Beef)},
    {market::Drink, kKitchen + "Machines/ColaMachine"},
    {market::Soup, kKitchen + "Machines/SoupMachine"},
    {market::Leg, kKitchen + "Machines/LegMachine"},
    {market::Oven, kKitchen + "OvenLock"},
};

// The cheapest item the kitchen uses that the market offers (not bought,
// pressable, price within `coins`); nullptr when none.
const Use* Cheapest(ScreenView& v, int coins, int& price) {
  const Use* best = nullptr;
  price = INT_MAX;
  for (const Use& use : kUses) {
    const std::string item = kMarket + std::string(use.item);
    if (!v.Shown(use.shownWhen) || v.Shown(item + "/" + std::string(market::kTick)) || !v.Pressable(item)) continue;
    const int p = v.Number(item + "/" + std::string(market::kPrice), -1);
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
  const std::string totalCoins = kMarket + std::string(market::kTotalCoins);
  coinsSeen = v.Number(totalCoins, 0);
  int coins = coinsSeen;
  int price = 0;
  while (const Use* use = Cheapest(v, coins, price)) {
    const std::string item = kMarket + std::string(use->item);
    if (!s.TapWhenShown(item, kPanelLimit, reaction) || !s.TapWhenShown(kBuy, kPanelLimit, reaction)) break;
    const int left = v.Number(totalCoins, coins);
    if (left >= coins) break;  // nothing was bought: stop rather than tap again
    bought.push_back({std::string(use->item), coins - left});
    coins = left;
  }
  s.TapWhenShown(kMarket + "Close", kPanelLimit, reaction);
  return bought;
}

}  // namespace ovr::autoplay
