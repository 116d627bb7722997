#pragma once
// The thirteen market items: one table for the listing, the upgrade dialog
// and buying. An item's name is its child's name in the market panel and the
// text its buy button passes.
#include <array>
#include <string>
#include <string_view>

#include "core/saved_keys.h"
#include "market/upgrade_market.h"
#include "platform/translation.h"

namespace ovr {

namespace market {
inline constexpr std::string_view Cheese = "Cheese";
inline constexpr std::string_view Beef = "Beef";
inline constexpr std::string_view Chicken = "Chicken";
inline constexpr std::string_view Oven = "Oven";
inline constexpr std::string_view Fish = "Fish";
inline constexpr std::string_view Drink = "Drink";
inline constexpr std::string_view Mashroom = "Mashroom";
inline constexpr std::string_view Olive = "Olive";
inline constexpr std::string_view Paproni = "Paproni";
inline constexpr std::string_view Pinapple = "Pinapple";
inline constexpr std::string_view Salad = "Salad";
inline constexpr std::string_view Soup = "Soup";
inline constexpr std::string_view Leg = "Leg";

// Child names of an item and of the upgrade dialog.
inline constexpr std::string_view kPriceTag = "PriceTag";
inline constexpr std::string_view kCoinImage = "PriceTag/Coinimage";
inline constexpr std::string_view kPrice = "PriceTag/Price";
// Says in words what the grey price tag says in colour: not enough coins yet.
inline constexpr std::string_view kTooDear = "PriceTag/TooDear";
inline constexpr std::string_view kTick = "tick";
inline constexpr std::string_view kCelebration = "Celeberation";
inline constexpr std::string_view kBeforeValue = "BeforeValue";
inline constexpr std::string_view kAfterValue = "AfterValue";
inline constexpr std::string_view kTotalCoins = "TotalCoinsBG/TotalCoins";
inline constexpr std::string_view kDialogTitle = "Image/Tag";
inline constexpr std::string_view kDialogItemName = "ItemName";
inline constexpr std::string_view kPanel = "Panel";
inline constexpr std::string_view kTimer = "Panel/Timer";
inline constexpr std::string_view kTimerBefore = "Panel/Timer/Before";
inline constexpr std::string_view kTimerAfter = "Panel/Timer/After";
inline constexpr std::string_view kPanelBefore = "Panel/BeforeValue";
inline constexpr std::string_view kPanelAfter = "Panel/AfterValue";
inline constexpr std::string_view kPanelPrice = "Panel/Price";
inline constexpr std::string_view kValueCoin = "CoinImage";
inline constexpr std::string_view kValueTray = "Tray";
inline constexpr std::string_view kFullUpgraded = "FullUpgraded";
inline constexpr std::string_view kRewardedVideo = "RewardedVideo";
// What an item's value goes into, in words ("a beef pizza"): a hidden label on the item.
inline constexpr std::string_view kFeeds = "Feeds";
// The card's badge: this level's orders use the item.
inline constexpr std::string_view kInUse = "InUse";
// The upgrade dialog's line on when the new value counts and who orders it.
inline constexpr std::string_view kPanelNote = "Panel/Note";

// The machine upgrades' time row: the step interval halves.
inline constexpr const char* kTimeBefore = N_("15 sec");
inline constexpr const char* kTimeAfter = N_("7.5 sec");
// An upgraded ingredient's price (a plain one reads the key's default, 5).
inline constexpr int32_t kUpgradedPrice = 10;
}  // namespace market

// What the upgrade dialog shows of an item.
enum class TimeRow : bool { Hidden, Shown };    // the machines' "15 sec" -> "7.5 sec"
enum class CoinMarks : bool { Hidden, Shown };  // coin pictures beside the two values

struct MarketItem {
  std::string_view name;
  const SavedKey* upgraded;  // 1 once bought
  const SavedKey* price;     // set to 10 when bought; nullptr: no price (the oven)
  std::string UpgradeMarket::*upgradedSprite;
  const char* dialogTitle;  // the upgrade dialog's title, in English (translated where shown)
  TimeRow timeRow;
  CoinMarks coinMarks;
  Handle<Element> UpgradeMarket::*picture;  // shows the upgraded sprite once bought; may be nullptr
};

// In the order in which the listing treats them.
const std::array<MarketItem, 13>& MarketItems();
// The item of that name, or nullptr.
const MarketItem* FindMarketItem(std::string_view name);
// The upgrade dialog's note: when the new value (and speed) counts, and, when
// `ordered` is false, `feeds`: the English sentence saying that no order of
// this level asks for what the item goes into.
TextMessage UpgradeNote(const MarketItem& row, std::string_view feeds, bool ordered);

}  // namespace ovr
