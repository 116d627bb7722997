// The market of the level-play screen: the HUD's market button, the listing
// of the thirteen upgrades, the upgrade dialog, the coin-reward panel, and
// the item prices that value every order. The behaviour is UpgradeMarket's
// (market/upgrade_market.h) and PriceManage's (market/price_manage.h); this
// file holds the content: prices, values, pictures, layout and wiring.
#include <algorithm>
#include <array>
#include <string>

#include "content/level/order_items.h"
#include "content/level/parts.h"
#include "content/level/unlocks.h"
#include "content/screens/widgets.h"
#include "kitchen/item_name.h"
#include "kitchen/recipes.h"
#include "level/gameplay.h"
#include "market/market_items.h"
#include "market/price_manage.h"
#include "market/upgrade_market.h"
#include "platform/large_text_box.h"
#include "platform/tween.h"
#include "platform/weak_call.h"

namespace ovr::levelcontent {
namespace {

using screens::MakeButton;
using screens::MakeLabel;
using screens::MakePicture;

// What the listing shows of an item. An ingredient upgrade raises the
// ingredient's price from 5 to 10 coins in every item made with it; a
// machine upgrade does the same for its item and halves the machine's time.
struct Offer {
  std::string_view item;     // market item name (market/market_items.h)
  const char* caption;       // the card's title, as the kitchen names it (English; translated where shown)
  std::string_view sprite;
  std::string_view upgradedSprite;
  int price;
  // In English, translated where shown:
  const char* before;  // the item's value before and after
  const char* after;
  const char* effect;  // one line on the card
  const char* feeds;   // the dialog's sentence when no order of the level asks for what it goes into
  std::array<std::string_view, 6> orders;  // the orders it goes into (empty: every pizza)
};

// Listing order; the values are coins unless the dialog shows no coin marks.
const Offer kOffers[13] = {
    {market::Cheese,
     N_("Cheese"),
     "ing_Cheese",
     "upgraded_Cheese",
     120,
     "5",
     "10",
     N_("+5 every pizza"),
     N_("No customer orders a pizza in this level."),
     {}},
    {market::Beef,
     N_("Beef"),
     "ing_Beef",
     "upgraded_Beef",
     100,
     "5",
     "10",
     N_("+5 beef pizza"),
     N_("No customer orders a beef pizza in this level."),
     {recipes::BeefPizza}},
    {market::Chicken,
     N_("Chicken"),
     "ing_Chicken",
     "upgraded_Chicken",
     80,
     "5",
     "10",
     N_("+5 chicken pizza"),
     N_("No customer orders a chicken pizza in this level."),
     {recipes::ChickenPizza}},
    {market::Oven,
     N_("Oven"),
     "market_Oven",
     "upgraded_Oven",
     200,
     N_("1 oven"),
     N_("2 ovens"),
     N_("a second oven"),
     "",
     {}},
    {market::Fish,
     N_("Fish"),
     "ing_Fish",
     "upgraded_Fish",
     100,
     "5",
     "10",
     N_("+5 fish pizza"),
     N_("No customer orders a fish pizza in this level."),
     {recipes::FishPizza}},
    {market::Drink,
     N_("Cola"),
     "market_Drink",
     "upgraded_Drink",
     60,
     N_("5 coins"),
     N_("10 coins"),
     N_("twice as fast, +5"),
     N_("No customer orders a drink in this level."),
     {recipes::Cola}},
    {market::Mashroom,
     N_("Mushroom"),
     "ing_Mashroom",
     "upgraded_Mashroom",
     80,
     "5",
     "10",
     N_("+5 mushroom pizza"),
     N_("No customer orders a mushroom pizza in this level."),
     {recipes::VagitalPizza}},
    {market::Olive,
     N_("Olive"),
     "ing_Olive",
     "upgraded_Olive",
     80,
     "5",
     "10",
     N_("+5 olive pizzas"),
     N_("No customer orders an olive pizza in this level."),
     {recipes::VagitalPizza, recipes::FishPizza}},
    {market::Paproni,
     N_("Pepperoni"),
     "ing_Paproni",
     "upgraded_Paproni",
     80,
     N_("5 coins"),
     N_("10 coins"),
     N_("+5 pepperoni pizza"),
     N_("No customer orders a pepperoni pizza in this level."),
     {recipes::PaproniPizza}},
    {market::Pinapple,
     N_("Pineapple"),
     "ing_Pinapple",
     "upgraded_Pinapple",
     100,
     "5",
     "10",
     N_("+5 pineapple pizza"),
     N_("No customer orders a pineapple pizza in this level."),
     {recipes::PinapplePizza}},
    {market::Salad,
     N_("Leaves"),
     "ing_Salad",
     "upgraded_Salad",
     120,
     "5",
     "10",
     N_("+5 every pizza"),
     N_("No customer orders a pizza in this level."),
     {}},
    {market::Soup,
     N_("Soup"),
     "market_Soup",
     "upgraded_Soup",
     60,
     "5",
     "10",
     N_("twice as fast, +5"),
     N_("No customer orders a soup in this level."),
     {recipes::Soup}},
    {market::Leg,
     N_("Chicken leg"),
     "market_Leg",
     "upgraded_Leg",
     60,
     "5",
     "10",
     N_("twice as fast, +5"),
     N_("No customer orders a chicken leg in this level."),
     {recipes::Leg}},
};

constexpr float kHudY = -492;  // the HUD strip's row

// A card (market_card.svg, 300 high at both text sizes) from top to foot: the
// title band to -90 with "In this level" on its lower edge, the light picture
// box from -87 to 90 across the card's inside with the picture (96, the tap
// target) and the effect (two lines) under it, then the price plate round
// 116. The item's plate, tag and tick are placed from the picture's centre.
constexpr Vec2 kCardSize{210, 300};
constexpr float kCardStep = 225;
constexpr float kCardRowY[2] = {-155, 170};
constexpr float kTitleY = -126;
constexpr float kTagY = 116;
constexpr float kInUseY = -90;
constexpr float kPictureY = -24;
constexpr Vec2 kPictureSize{96, 96};
constexpr Vec3 kPictureOnCard{0, kPictureY, 0};
constexpr Vec3 kTagOnPicture{0, kTagY - kPictureY, 0};
constexpr Vec3 kInUseOnPicture{0, kInUseY - kPictureY, 0};  // 32 high, 34 at large text
constexpr Vec3 kTickOnPicture{-44, 24, 0};                  // at the picture's lower left
constexpr Vec2 kEffectSize{186, 52};                        // the box's inside less a margin
constexpr Vec3 kEffectOnCard{0, 52, 0};

// At large text the listing takes the whole height and its cards are wider,
// five to a row in three rows: every title then holds on one line and every
// effect on two, in every language.
constexpr Vec2 kLargeMarketSize{1640, 1080};
constexpr float kLargeHeaderY = -460;
constexpr Vec2 kLargeCardSize{310, 300};
constexpr float kLargeCardStep = 320;
constexpr float kLargeRowY[3] = {-258, 46, 350};
constexpr int kLargeRowStart[4] = {0, 5, 9, 13};  // the first card of each row
constexpr Vec3 kLargePictureOnCard{0, kPictureY, 0};
constexpr Vec2 kLargeTagSize{180, 48};  // wider, to cover the card's plate
constexpr Vec2 kLargeEffectSize{270, 64};
constexpr Vec3 kLargeEffectOnCard{0, 57, 0};

// Where card i stands at large text.
Vec3 LargeCardPos(int i) {
  int row = 0;
  while (i >= kLargeRowStart[row + 1]) ++row;
  const int inRow = kLargeRowStart[row + 1] - kLargeRowStart[row];
  const float col = static_cast<float>(i - kLargeRowStart[row]) - static_cast<float>(inRow - 1) / 2;
  return {col * kLargeCardStep, kLargeRowY[row], 0};
}

Element* Backdrop(World& world, Element& parent, const std::string& name) {
  // Takes the taps meant for what lies beneath it.
  Element* backdrop = MakePicture(world, parent, name, "backdrop", {}, {1920, 1080});
  backdrop->GetComponent<Image>()->setRaycastTarget(true);
  backdrop->AddComponent<Button>();
  backdrop->SetActive(false);
  return backdrop;
}

TweenPosition& Slide(Element& panel, Vec3 from, float seconds, Ease ease) {
  auto& tween = panel.AddComponent<TweenPosition>();
  tween.from = from;
  tween.to = {};
  tween.duration = seconds;
  tween.ease = ease;
  tween.useRealTime = true;  // the market may be opened at any time scale
  panel.setLocalPosition(from);
  return tween;
}

Element* CloseButton(World& world, Element& parent, Vec3 pos, std::function<void()> onClick) {
  Element* close = MakeButton(world, parent, "Close", "button_round_blue", "", pos, {96, 96}, std::move(onClick));
  MakePicture(world, *close, "Icon", "icon_close", {}, {72, 72});
  return close;
}

// One market item: a card with its title and effect, and on it the item
// child the listing works on (picture, button, price tag, tick, celebration
// and the hidden value labels the dialog copies).
void BuildItem(World& world, Element& market, const Offer& offer, Vec3 pos, Vec3 largePos, Handle<UpgradeMarket> m) {
  const std::string name(offer.item);
  Element* card = MakePicture(world, market, name + "Card", "market_card", pos, kCardSize);
  AtLargeText(card, kLargeCardSize, largePos);
  Element* title =
      MakeLabel(world, *card, "Title", Msg(offer.caption), {0, kTitleY, 0}, {190, 34}, 26, screens::kCream);
  title->GetComponent<Text>()->setOutline(3);
  AtLargeText(title, Vec2{kLargeCardSize.x - 14, title->size().y}, Vec3{0, kTitleY, 0});
  Element* effect =
      MakeLabel(world, *card, "Effect", Msg(offer.effect), kEffectOnCard, kEffectSize, kMinReadableFontSize);
  AtLargeText(effect, kLargeEffectSize, kLargeEffectOnCard);

  Element* item = MakePicture(world, market, name, std::string(offer.sprite), pos + kPictureOnCard, kPictureSize);
  AtLargeText(item, kPictureSize, largePos + kLargePictureOnCard);
  item->GetComponent<Image>()->setRaycastTarget(true);
  item->AddComponent<Button>().AddListener(WeakCall(m.get(), &UpgradeMarket::OnItemTapInMarket, item));
  Element* tag = MakePicture(world, *item, std::string(market::kPriceTag), "price_tag", kTagOnPicture, {150, 48});
  AtLargeText(tag, kLargeTagSize, kTagOnPicture);
  MakePicture(world, *tag, "Coinimage", "coin", {-45, 0, 0}, {36, 36});
  Element* price =
      MakeLabel(world, *tag, "Price", std::to_string(offer.price), {18, -1, 0}, {80, 40}, 30, screens::kCream);
  price->GetComponent<Text>()->setOutline(3);
  Element* tooDear =
      MakeLabel(world, *tag, "TooDear", Msg("Need more coins"), {0, 40, 0}, {220, 32}, 22, screens::kCream);
  tooDear->GetComponent<Text>()->setOutline(3);
  AtLargeText(tooDear, Vec2{kLargeCardSize.x - 10, tooDear->size().y}, Vec3{0, 42, 0});
  tooDear->SetActive(false);
  // The tick shows once bought, and with it "Owned" on the plate where the price was.
  const Vec3 tickPos = kTickOnPicture;
  Element* tick = MakePicture(world, *item, std::string(market::kTick), "tick", tickPos, {48, 48});
  Element* owned =
      MakeLabel(world, *tick, "Owned", Msg("Owned"), kTagOnPicture - tickPos, {140, 40}, 28, screens::kCream);
  owned->GetComponent<Text>()->setOutline(3);
  AtLargeText(owned, Vec2{kLargeCardSize.x - 10, owned->size().y}, kTagOnPicture - tickPos);
  tick->SetActive(false);
  AddCelebration(world, *item);
  for (auto [label, text] :
       {std::pair{market::kBeforeValue, offer.before}, std::pair{market::kAfterValue, offer.after}})
    MakeLabel(world, *item, std::string(label), Msg(text), {}, {10, 10}, 10)->SetActive(false);
  MakeLabel(world, *item, std::string(market::kFeeds), Msg(offer.feeds), {}, {10, 10}, 10)->SetActive(false);
  // "In this level": the level's orders use it (the listing shows it).
  Element* inUse = MakePicture(world, *item, std::string(market::kInUse), "hud_plate", kInUseOnPicture, {176, 32});
  Element* inUseText = MakeLabel(world, *inUse, "Text", Msg("In this level"), {}, {164, 30}, kMinReadableFontSize);
  AtLargeText(inUse, Vec2{226, 34}, kInUseOnPicture);
  AtLargeText(inUseText, Vec2{214, inUseText->size().y});
  inUse->SetActive(false);
}

Element* BuildListing(World& world, Element& parent, UpgradeMarket& m) {
  Handle<UpgradeMarket> hm(&m);
  Element* market = MakePicture(world, parent, "Market", "panel", {}, {1640, 940});
  auto& slide = Slide(*market, {0, 1100, 0}, 0.45f, Ease::OutQuad);
  slide.OnRewound([hm] {
    if (hm) hm->MarketSlidOut();
  });
  AtLargeText(market, kLargeMarketSize);
  Element* title = MakeLabel(world, *market, "Title", Msg("Market"), {-560, -390, 0}, {400, 80}, 60);
  AtLargeText(title, title->size(), Vec3{-560, kLargeHeaderY, 0});

  Element* coins = MakePicture(world, *market, "TotalCoinsBG", "hud_plate", {190, -390, 0}, {290, 80});
  MakePicture(world, *coins, "Coin", "coin", {-105, 0, 0}, {52, 52});
  MakeLabel(world, *coins, "TotalCoins", "0", {25, 0, 0}, {190, 60}, 40);
  // At large text the free-coins button takes the room the title leaves, so
  // that its caption holds on one line in every language.
  AtLargeText(coins, coins->size(), Vec3{-160, kLargeHeaderY, 0});
  Element* getCoins =
      MakeButton(world, *market, "GetCoins", "button_green", Msg("Free coins"), {490, -390, 0}, {280, 90}, [hm] {
        if (hm) hm->OnGetCoinsBtn();
      });
  AtLargeText(getCoins, Vec2{620, getCoins->size().y}, Vec3{350, kLargeHeaderY, 0});
  if (Element* caption = getCoins->FindChild("Label")) AtLargeText(caption, Vec2{596, caption->size().y});
  Element* close = CloseButton(world, *market, {725, -390, 0}, [hm] {
    if (hm) hm->OnMarketClose();
  });
  AtLargeText(close, close->size(), Vec3{725, kLargeHeaderY, 0});

  // Seven cards on the first row, six on the second.
  for (int i = 0; i < 13; ++i) {
    const int row = i < 7 ? 0 : 1;
    const int col = row == 0 ? i : i - 7;
    const int inRow = row == 0 ? 7 : 6;
    const float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * kCardStep;
    BuildItem(world, *market, kOffers[i], {x, kCardRowY[row], 0}, LargeCardPos(i), hm);
  }
  market->SetActive(false);
  return market;
}

// "Before -> after": the white glyph on a green disc.
Element* Arrow(World& world, Element& parent, Vec3 pos, float size) {
  Element* disc = MakePicture(world, parent, "Arrow", "button_round_green", pos, {size, size});
  MakePicture(world, *disc, "Icon", "icon_next", {}, {size * 0.7f, size * 0.7f});
  return disc;
}

// One value of the dialog: the label, its coin mark and the tray.
// At large text it takes the half of the wider dialog on its side of the
// arrow, so that "10 coins" holds at full size in every language.
void BuildValue(World& world, Element& panel, std::string_view name, Vec3 pos, Vec3 largePos) {
  Element* value = MakeLabel(world, panel, std::string(name), "5", pos, {220, 80}, 60);
  AtLargeText(value, Vec2{560, value->size().y}, largePos);
  MakePicture(world, *value, std::string(market::kValueCoin), "coin", {-130, 0, 0}, {56, 56});
  MakePicture(world, *value, std::string(market::kValueTray), "tray", {0, 40, 0}, {160, 80})->SetActive(false);
}

// At large text the dialog is wider: the values ("10 monedas") and the time
// row each take a half of it, the note holds on two lines, the buy button has
// room for its caption and a three-figure price.
constexpr float kLargeDialogWidth = 1300;
constexpr float kLargeValueX = 320, kLargeValueY = 14;

Element* BuildUpgradeDialog(World& world, Element& parent, UpgradeMarket& m) {
  Handle<UpgradeMarket> hm(&m);
  Element* dialog = MakePicture(world, parent, "UpgradeDialog", "panel", {}, {900, 600});
  Slide(*dialog, {0, -900, 0}, 0.5f, Ease::OutBack);
  AtLargeText(dialog, Vec2{kLargeDialogWidth, 600});

  Element* header = MakePicture(world, *dialog, "Image", "hud_plate", {0, -230, 0}, {520, 96});
  Element* tag = MakeLabel(world, *header, "Tag", "", {}, {480, 70}, 52);
  AtLargeText(header, Vec2{760, header->size().y});
  AtLargeText(tag, Vec2{720, tag->size().y});
  Element* itemName = MakeLabel(world, *dialog, std::string(market::kDialogItemName), "", {}, {10, 10}, 10);
  itemName->SetActive(false);
  Handle<Text> nameLabel(itemName->GetComponent<Text>());

  Element* panel = world.CreateElement(std::string(market::kPanel), dialog);
  panel->setSize({900, 600});
  Element* timer = world.CreateElement("Timer", panel);
  timer->setLocalPosition({0, -120, 0});
  timer->setSize({700, 70});
  Element* timeCaption = MakeLabel(world, *timer, "Caption", Msg("Time"), {-260, 0, 0}, {160, 60}, 36);
  AtLargeText(timeCaption, Vec2{220, timeCaption->size().y}, Vec3{-420, 0, 0});
  Element* before = MakeLabel(world, *timer, "Before", Msg(market::kTimeBefore), {-70, 0, 0}, {200, 60}, 44);
  AtLargeText(before, Vec2{300, before->size().y}, Vec3{-170, 0, 0});
  Element* arrow = Arrow(world, *timer, {60, 0, 0}, 60);
  AtLargeText(arrow, arrow->size(), Vec3{30, 0, 0});
  Element* after = MakeLabel(world, *timer, "After", Msg(market::kTimeAfter), {200, 0, 0}, {200, 60}, 44);
  AtLargeText(after, Vec2{300, after->size().y}, Vec3{230, 0, 0});
  timer->SetActive(false);

  Element* valueCaption = MakeLabel(world, *panel, "ValueCaption", Msg("Value"), {0, -50, 0}, {300, 50}, 34);
  AtLargeText(valueCaption, Vec2{500, valueCaption->size().y}, Vec3{0, -58, 0});
  BuildValue(world, *panel, market::kBeforeValue, {-200, 20, 0}, {-kLargeValueX, kLargeValueY, 0});
  AtLargeText(Arrow(world, *panel, {0, 20, 0}, 76), Vec2{76, 76}, Vec3{0, kLargeValueY, 0});
  BuildValue(world, *panel, market::kAfterValue, {230, 20, 0}, {kLargeValueX, kLargeValueY, 0});

  Element* note = MakeLabel(world, *panel, "Note", "", {0, 95, 0}, {820, 62}, 24);
  AtLargeText(note, Vec2{1200, 72}, Vec3{0, 100, 0});
  Element* buy = MakeButton(world, *panel, "Buy", "button_green", "", {0, 195, 0}, {380, 120}, [hm, nameLabel] {
    if (hm) hm->OnUpgradeBtn(nameLabel.get());
  });
  AtLargeText(buy, Vec2{660, buy->size().y}, buy->localPosition());
  Element* caption = MakeLabel(world, *panel, "BuyCaption", Msg("Buy"), {-95, 191, 0}, {130, 70}, 48, screens::kCream);
  caption->GetComponent<Text>()->setOutline(3);
  AtLargeText(caption, Vec2{300, caption->size().y}, Vec3{-160, 191, 0});
  Element* coin = MakePicture(world, *panel, "Coin", "coin", {15, 191, 0}, {52, 52});
  AtLargeText(coin, coin->size(), Vec3{30, 191, 0});
  Element* price = MakeLabel(world, *panel, "Price", "0", {100, 191, 0}, {120, 70}, 48, screens::kCream);
  price->GetComponent<Text>()->setOutline(3);
  AtLargeText(price, Vec2{180, price->size().y}, Vec3{160, 191, 0});

  Element* full = world.CreateElement(std::string(market::kFullUpgraded), dialog);
  full->setSize({700, 300});
  MakePicture(world, *full, "Tick", "tick", {0, -30, 0}, {140, 140});
  Element* upgraded = MakeLabel(world, *full, "Caption", Msg("Already upgraded"), {0, 100, 0}, {600, 70}, 48);
  AtLargeText(upgraded, Vec2{1100, upgraded->size().y});
  full->SetActive(false);

  Element* close = CloseButton(world, *dialog, {390, -250, 0}, [hm] {
    if (hm) hm->OnCrossBtn();
  });
  AtLargeText(close, close->size(), Vec3{kLargeDialogWidth / 2 - 60, -250, 0});
  dialog->SetActive(false);
  return dialog;
}

Element* BuildCoinPanel(World& world, Element& parent, UpgradeMarket& m, Gameplay& gameplay) {
  Handle<UpgradeMarket> hm(&m);
  Element* panel = MakePicture(world, parent, "GetCoinPanel", "panel_small", {}, {640, 400});
  Slide(*panel, {0, -800, 0}, 0.45f, Ease::OutBack);
  // At large text the panel is wider and a little taller, its rows further apart.
  AtLargeText(panel, {900, 460});
  AtLargeText(MakeLabel(world, *panel, "Title", Msg("Free coins"), {0, -135, 0}, {500, 70}, 52),
              {800, screens::LargeLines(52, 1)}, {0, -160, 0});
  AtLargeText(MakePicture(world, *panel, "Coin", "coin", {-60, -40, 0}, {72, 72}), {72, 72}, {-90, -60, 0});
  AtLargeText(MakeLabel(world, *panel, "Reward", "+20", {40, -40, 0}, {140, 70}, 56), {200, screens::LargeLines(56, 1)},
              {45, -60, 0});
  AtLargeText(MakeLabel(world, *panel, "Hint", Msg("for watching a video"), {0, 30, 0}, {520, 44}, 32),
              {800, screens::LargeLines(32, 1)}, {0, 25, 0});
  // The video's reward is the level screen's (OnRewardExtraCustomer by this button's name).
  Element* video = MakeButton(world, *panel, std::string(market::kRewardedVideo), "button_orange", Msg("Watch"),
                              {0, 120, 0}, {300, 110}, {});
  screens::ButtonAtLargeText(video, {380, 110}, {0, 135, 0});
  Handle<Gameplay> g(&gameplay);
  video->GetComponent<Button>()->AddListener(WeakCall(g.get(), &Gameplay::RequestRewardedVideo, video));
  Element* close = CloseButton(world, *panel, {280, -160, 0}, [hm] {
    if (hm) hm->OnGetCoinsClose();
  });
  AtLargeText(close, close->size(), {410, -190, 0});
  AddNoVideoNote(world, *panel, {0, 120, 0});
  panel->SetActive(false);
  return panel;
}

}  // namespace

void BuildMarket(World& world, Element& hud, Element& dialogs, Gameplay& gameplay) {
  auto& m = gameplay.element().AddComponent<UpgradeMarket>();
  gameplay.market = &m;
  Handle<Gameplay> g(&gameplay);
  Element* button = MakeButton(world, hud, "MarketBtn", "button_round_green", "", {640, kHudY + 2, 0}, {96, 96}, [g] {
    if (g) g->OnMarket();
  });
  MakePicture(world, *button, "Icon", "icon_market", {}, {80, 80});

  m.marketBlackBG = Backdrop(world, dialogs, "MarketBG");
  m.Market = BuildListing(world, dialogs, m);
  m.upgradeBlackBG = Backdrop(world, dialogs, "UpgradeBlackBG");
  m.upgradeDialog = BuildUpgradeDialog(world, dialogs, m);
  m.GetCoinPanel = BuildCoinPanel(world, dialogs, m, gameplay);
  m.itemPrice = gameplay.itemPrice;
  // The level's own view of the same elements (the back key, the coin reward).
  gameplay.Market = m.Market;
  gameplay.upgradeDialog = m.upgradeDialog;
  gameplay.GetCoinPanel = m.GetCoinPanel;
  gameplay.upgradeBlackBG = m.upgradeBlackBG;
  for (const Offer& offer : kOffers)
    if (const MarketItem* item = FindMarketItem(offer.item))
      m.*(item->upgradedSprite) = std::string(offer.upgradedSprite);
  m.orderedHere = [g](std::string_view name) {
    if (!g) return false;
    const Offer* offer =
        std::find_if(std::begin(kOffers), std::end(kOffers), [name](const Offer& o) { return o.item == name; });
    if (offer == std::end(kOffers)) return false;
    const std::vector<std::string> drawn = g->DrawnRecipes();
    return std::any_of(drawn.begin(), drawn.end(), [offer](const std::string& recipe) {
      if (offer->orders[0].empty())  // cheese, leaves, the oven: every pizza
        return std::find(recipes::kPizzas.begin(), recipes::kPizzas.end(), recipe) != recipes::kPizzas.end();
      return std::find(offer->orders.begin(), offer->orders.end(), recipe) != offer->orders.end();
    });
  };
}

void WireMarketPictures(Element& ingredients, UpgradeMarket& m) {
  for (const MarketItem& item : MarketItems())
    if (item.picture) m.*(item.picture) = ingredients.FindChild(item.name);
}

void WirePrices(PriceManage& prices, const Gameplay& gameplay) {
  const auto items = OrderItems(LevelBeingBuilt());
  for (const Handle<Element>* container :
       {&gameplay.c_One_TypeFirst_FirstItem, &gameplay.c_One_TypeSecond_FirstItem,
        &gameplay.c_One_TypeSecond_SecondItem, &gameplay.c_Two_TypeFirst_FirstItem,
        &gameplay.c_Two_TypeSecond_FirstItem, &gameplay.c_Two_TypeSecond_SecondItem,
        &gameplay.c_Three_TypeFirst_FirstItem, &gameplay.c_Three_TypeSecond_FirstItem,
        &gameplay.c_Three_TypeSecond_SecondItem}) {
    if (!*container) continue;
    for (std::size_t p = 0; p < items.size() && p < (*container)->childCount(); ++p)
      if (auto* record = (*container)->GetChild(p)->GetComponent<ItemName>(); record && items[p].priceGroup)
        prices.Group(*items[p].priceGroup).myItems.emplace_back(record);
  }
}

}  // namespace ovr::levelcontent
