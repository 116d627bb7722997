// The market listing and the upgrade dialog it opens.
#include <charconv>

#include "core/saved_keys.h"
#include "core/sound_manager.h"
#include "market/market_items.h"
#include "market/scene_parts.h"
#include "platform/log_line.h"
#include "platform/tween.h"
#include "platform/world.h"

namespace ovr {
using market::CopyText;
using market::MessageIdOf;
using market::Part;
using market::SetMessage;
using market::SetText;
using market::Show;
using market::TextOf;

namespace {

const Color kGrey{0.5f, 0.5f, 0.5f, 1};
const Color kWhite{1, 1, 1, 1};

}  // namespace

// Covers only the pictures outside the listing; the listing's own images are switched by
// PriceCheckAndDim when the market opens.
void UpgradeMarket::Start() {
  const Store& store = world().store();
  for (const MarketItem& item : MarketItems()) {
    if (item.upgraded->Get(store) == 1) ShowUpgradedPicture(item);
  }
}

void UpgradeMarket::ShowUpgradedPicture(const MarketItem& item) {
  // The member pointer is tested before it is applied, because applying a null one is undefined.
  // Rows without a second picture, such as Chicken, end here with nothing done.
  Element* picture = item.picture ? (this->*item.picture).get() : nullptr;
  if (Image* image = picture ? picture->GetComponent<Image>() : nullptr) image->setSprite(this->*item.upgradedSprite);
}

void UpgradeMarket::ReportOnce(const std::string& what, const std::string& message) {
  // insert() reports true only for a key not yet in the set. The listing is checked again at each
  // opening, so without this the same fault would be logged every time.
  if (reported_.insert(what).second) LogError(world().log(), "Market", message);
}

// `price` is written only on success; after false it keeps the caller's value, so the result must
// be tested first.
bool UpgradeMarket::ReadPrice(const Text* label, std::string_view what, int& price) {
  const std::string key(what);
  if (!label) {
    ReportOnce(key, "'" + key + "' has no price label; it cannot be bought");
    return false;
  }
  const std::string& s = label->text();
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops at the first character that is not part of the number, hence the test that it
  // reached the end: "50" passes, "50 coins" stops early, "-5" parses but is negative, and a
  // number too large for int sets `ec`.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || value < 0) {
    ReportOnce(key, "the price of '" + key + "' reads \"" + s + "\", not a whole number of coins; it cannot be bought");
    return false;
  }
  price = value;
  return true;
}

// A missing market panel is reported the same way as a missing child; callers must skip the item
// on nullptr.
Element* UpgradeMarket::ItemChild(const MarketItem& item) {
  Element* child = Market ? Market->FindChild(item.name) : nullptr;
  if (!child) ReportOnce(std::string(item.name), "the market has no item '" + std::string(item.name) + "'");
  return child;
}

Element* UpgradeMarket::DialogPart(std::string_view path) {
  return upgradeDialog ? upgradeDialog->Find(path) : nullptr;
}

bool UpgradeMarket::IsMarketOpen() const { return Market && Market->activeFlag(); }
bool UpgradeMarket::IsUpgradeDialogOpen() const { return upgradeDialog && upgradeDialog->activeFlag(); }

void UpgradeMarket::ShowTotalCoins() {
  SetText(Market.get(), market::kTotalCoins, std::to_string(keys::TotalCoins.Get(world().store())));
}

// The market's buttons click like every other button.
void UpgradeMarket::OnMarket() {
  PlayButtonClick();
  // Prices, ticks and the coin total are refreshed before the panel is shown, so the state of the
  // last opening never appears.
  PriceCheckAndDim();
  ShowTotalCoins();
  Show(marketBlackBG.get(), true);
  Show(Market.get(), true);
  if (auto* slide = Market ? Market->GetComponent<TweenPosition>() : nullptr) slide->PlayForward();
}

void UpgradeMarket::OnMarketClose() {
  PlayButtonClick();
  auto* slide = Market ? Market->GetComponent<TweenPosition>() : nullptr;
  // Already at its start (or without a slide), the listing closes at once.
  if (!slide || slide->progress() <= 0) return MarketSlidOut();
  // This only starts the slide. The panel stays active, and IsMarketOpen() true, until the slide's
  // end calls MarketSlidOut; hiding it here would cut the animation off.
  slide->PlayBackwards();
}

void UpgradeMarket::MarketSlidOut() {
  Show(Market.get(), false);
  Show(marketBlackBG.get(), false);
}

TextMessage UpgradeNote(const MarketItem& row, std::string_view feeds, bool ordered) {
  // Item values are summed into a level's orders when it starts: a new
  // value counts from the next level. Speed and the oven work at once.
  if (!row.price) return Msg("The second oven works at once.");
  const char* note = row.timeRow == TimeRow::Shown
                         ? N_("Twice as fast at once; the new value counts from the next level.")
                         : N_("The new value counts from the next level.");
  // An item in use, or one without a "Feeds" text, gets the single sentence. Soup, when not
  // ordered, gets the "Twice as fast" sentence followed by `feeds`.
  if (ordered || feeds.empty()) return Msg(note);
  // TRANSLATORS: two sentences of the upgrade dialog, one after the other.
  return MsgOfTexts("{0} {1}", note, feeds);
}

void UpgradeMarket::PriceCheckAndDim() {
  const Store& store = world().store();
  const int coins = keys::TotalCoins.Get(store);
  for (const MarketItem& item : MarketItems()) {
    Element* child = ItemChild(item);
    if (!child) continue;
    // With no orderedHere set the badge stays hidden, as nothing is known about the orders.
    Show(child->Find(market::kInUse), orderedHere && orderedHere(item.name));
    // A bought item is finished here: its price label is not read, so a bad price on it is not
    // reported, and its button is left as it was.
    if (item.upgraded->Get(store) != 0) {
      if (Image* image = child->GetComponent<Image>()) image->setSprite(this->*item.upgradedSprite);
      Show(child->Find(market::kPriceTag), false);
      Show(child->Find(market::kTick), true);
      continue;
    }
    int price = 0;
    const bool priced = ReadPrice(Part<Text>(child, market::kPrice), item.name, price);
    // An exact match is enough: 100 coins buy an item priced 100, 99 do not. An unreadable price
    // is never affordable, however many coins there are.
    const bool affordable = priced && coins >= price;
    if (Button* button = child->GetComponent<Button>()) button->setInteractable(affordable);
    const Color colour = affordable ? kWhite : kGrey;
    if (Image* tag = Part<Image>(child, market::kPriceTag)) tag->setColor(colour);
    if (Image* coin = Part<Image>(child, market::kCoinImage)) coin->setColor(colour);
    if (Text* label = Part<Text>(child, market::kPrice)) label->setColor(colour);
    // An unreadable price also greys the item, but without this label, since more coins would not
    // help.
    Show(child->Find(market::kTooDear), priced && !affordable);
  }
}

void UpgradeMarket::OnItemTapInMarket(Element* item) {
  if (!item) return;
  PlayButtonClick();
  if (auto* slide = upgradeDialog ? upgradeDialog->GetComponent<TweenPosition>() : nullptr) slide->Restart();
  // One dialog serves all items, so the time row is hidden first; otherwise a tap on Cheese after
  // Drink would still show it.
  Show(DialogPart(market::kTimer), false);
  // The raw name is a fallback title, replaced below by the translatable one when the table knows
  // the item. "ItemName" keeps the raw name because the buy button passes it on as the key.
  SetText(upgradeDialog.get(), market::kDialogTitle, item->name());
  SetText(upgradeDialog.get(), market::kDialogItemName, item->name());

  if (const MarketItem* row = FindMarketItem(item->name())) {
    SetMessage(upgradeDialog.get(), market::kDialogTitle, Msg(row->dialogTitle));
    const int32_t bought = row->upgraded->Get(world().store());
    if (bought == 1) {
      Show(DialogPart(market::kFullUpgraded), true);
      Show(DialogPart(market::kPanel), false);
    } else if (bought == 0) {
      if (row->timeRow == TimeRow::Shown) {
        Show(DialogPart(market::kTimer), true);
        SetMessage(upgradeDialog.get(), market::kTimerBefore, Msg(market::kTimeBefore));
        SetMessage(upgradeDialog.get(), market::kTimerAfter, Msg(market::kTimeAfter));
      }
      // The values come from the tapped item's own labels. The coin pictures follow the row: shown
      // for Beef, hidden for the oven, whose values are counts.
      for (auto [from, to] : {std::pair{market::kBeforeValue, market::kPanelBefore},
                              std::pair{market::kAfterValue, market::kPanelAfter}}) {
        CopyText(upgradeDialog.get(), to, Part<Text>(item, from));
        Element* value = DialogPart(to);
        Show(value ? value->FindChild(market::kValueCoin) : nullptr, row->coinMarks == CoinMarks::Shown);
        Show(value ? value->FindChild(market::kValueTray) : nullptr, false);
      }
      // This is the cost printed on the listing's tag, not the row's `price` key, which holds what
      // the ingredient adds to an order's value.
      const std::string price = TextOf(item, market::kPrice);
      SetText(upgradeDialog.get(), market::kPanelPrice, price);
      // Here an unset orderedHere counts as ordered, so the note does not claim that no order uses
      // the item.
      SetMessage(upgradeDialog.get(), market::kPanelNote,
                 UpgradeNote(*row, MessageIdOf(item, market::kFeeds), !orderedHere || orderedHere(row->name)));
      if (itemPrice) itemPrice->setText(price);
    }
  }
  // Shown last, once the labels hold this item's texts. A name outside the table still opens the
  // dialog, with only its title and name set.
  Show(upgradeDialog.get(), true);
  Show(upgradeBlackBG.get(), true);
}

void UpgradeMarket::OnGetCoinsBtn() {
  PlayButtonClick();
  Show(GetCoinPanel.get(), true);
  // The panel shares the upgrade dialog's backdrop; OnGetCoinsClose hides it again.
  Show(upgradeBlackBG.get(), true);
  if (auto* slide = GetCoinPanel ? GetCoinPanel->GetComponent<TweenPosition>() : nullptr) slide->Restart();
}

void UpgradeMarket::OnGetCoinsClose() {
  PlayButtonClick();
  // Closes at once, without the slide that the listing plays on its way out.
  Show(GetCoinPanel.get(), false);
  Show(upgradeBlackBG.get(), false);
}

}  // namespace ovr
