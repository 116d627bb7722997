// The market listing, the upgrade dialog and buying, on the real level screen.
#include <gmock/gmock.h>

#include "kitchen/item_name.h"
#include "kitchen/machines/cola_and_juice.h"
#include "market_fixture.h"
#include "platform/tween.h"

namespace ovr::testing_market {
namespace {

using ::testing::ElementsAre;

const Color kGrey{0.5f, 0.5f, 0.5f, 1};
const Color kWhite{1, 1, 1, 1};

int PriceOf(const Element* item) { return std::stoi(item->Find("PriceTag/Price")->GetComponent<Text>()->text()); }

class MarketTest : public MarketFixture {};

TEST_F(MarketTest, TheHudButtonSlidesTheListingInAndItsCloseButtonSlidesItOutAndHidesIt) {
  Enter(2, 5);
  Play();
  keys::TotalCoins.Set(store(), 75);
  world.audio().TakePlayed();
  ASSERT_TRUE(OpenMarket());
  EXPECT_TRUE(gp->IsMarketOpen());
  EXPECT_TRUE(Dialogs()->FindChild("MarketBG")->activeFlag());
  EXPECT_EQ(market()->Market->Find("TotalCoinsBG/TotalCoins")->GetComponent<Text>()->text(), "75");
  EXPECT_THAT(world.audio().TakePlayed(), ElementsAre("click"));
  SlideFor(1);
  EXPECT_EQ(market()->Market->localPosition(), (Vec3{0, 0, 0}));
  // The level runs on behind the market.
  EXPECT_EQ(world.clock().timeScale(), 1.0f);
  EXPECT_GT(Now(), 0);

  ASSERT_TRUE(Tap(market()->Market->FindChild("Close")));
  EXPECT_TRUE(gp->IsMarketOpen());  // still sliding out
  SlideFor(1);
  EXPECT_FALSE(gp->IsMarketOpen());
  EXPECT_FALSE(Dialogs()->FindChild("MarketBG")->activeFlag());

  // The level screen's callers reach the market by operation name too.
  EXPECT_EQ(gp->Market.get(), market()->Market.get());
  ASSERT_TRUE(gp->CallOperation("OnMarket"));
  EXPECT_TRUE(gp->IsMarketOpen());
  SlideFor(1);
  ASSERT_TRUE(gp->CallOperation("OnMarketClose"));
  SlideFor(1);
  EXPECT_FALSE(gp->IsMarketOpen());

  // Opened and closed before it moved, it closes at once.
  gp->OnMarket();
  gp->OnMarketClose();
  EXPECT_FALSE(gp->IsMarketOpen());
}

// Affordability is decided by the saved coins at each refresh.
TEST_F(MarketTest, ItemsAreWhiteAndTappableExactlyWhenTheSavedCoinsReachTheirPrice) {
  Enter(2, 5);
  for (const MarketItem& row : MarketItems()) {
    const int price = PriceOf(Item(row.name));
    for (int coins : {price - 1, price}) {
      SCOPED_TRACE(std::string(row.name) + " with " + std::to_string(coins) + " coins");
      keys::TotalCoins.Set(store(), coins);
      gp->PriceCheckAndDim();
      const bool affordable = coins >= price;
      const Color colour = affordable ? kWhite : kGrey;
      EXPECT_EQ(ItemButton(row.name)->interactable(), affordable);
      EXPECT_EQ(Item(row.name)->Find("PriceTag")->GetComponent<Image>()->color(), colour);
      EXPECT_EQ(Item(row.name)->Find("PriceTag/Coinimage")->GetComponent<Image>()->color(), colour);
      EXPECT_EQ(Item(row.name)->Find("PriceTag/Price")->GetComponent<Text>()->color(), colour);
    }
  }
}

TEST_F(MarketTest, PricesComeFromTheContentTable) {
  Enter(2, 5);
  const std::pair<std::string_view, int> prices[] = {
      {"Drink", 60},   {"Soup", 60},     {"Leg", 60},   {"Chicken", 80},   {"Paproni", 80},
      {"Olive", 80},   {"Mashroom", 80}, {"Fish", 100}, {"Pinapple", 100}, {"Beef", 100},
      {"Cheese", 120}, {"Salad", 120},   {"Oven", 200}};
  for (auto [name, price] : prices) EXPECT_EQ(PriceOf(Item(name)), price) << name;
}

// What each kind of item's dialog shows before it is bought.
TEST_F(MarketTest, TheDialogShowsTitleTimeRowValuesAndCoinMarksPerItem) {
  struct Case {
    std::string_view item;
    std::string title;
    bool timeRow;
    bool coinMarks;
    std::string before, after;
  };
  const Case cases[] = {
      {"Cheese", "Cheese", false, true, "5", "10"},
      {"Paproni", "Pepperoni", false, false, "5 coins", "10 coins"},
      {"Pinapple", "PineApple", false, true, "5", "10"},
      {"Leg", "Chicken Piece", true, true, "5", "10"},
      {"Drink", "Drink", true, false, "5 coins", "10 coins"},
      {"Soup", "Soup", true, true, "5", "10"},
      // A second oven bakes no faster: no time row, and oven counts, not coins.
      {"Oven", "Oven", false, false, "1 oven", "2 ovens"},
  };
  Enter(2, 5);
  keys::TotalCoins.Set(store(), 1000);
  ASSERT_TRUE(OpenMarket());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item));
    ASSERT_TRUE(Tap(Item(c.item)));
    EXPECT_TRUE(market()->upgradeDialog->activeFlag());
    EXPECT_TRUE(market()->upgradeBlackBG->activeFlag());
    EXPECT_EQ(DialogText("Image/Tag"), c.title);
    EXPECT_EQ(DialogText("ItemName"), c.item);  // what the buy button passes
    EXPECT_TRUE(DialogPart("Panel")->activeFlag());
    EXPECT_FALSE(DialogPart("FullUpgraded")->activeFlag());
    EXPECT_EQ(DialogPart("Panel/Timer")->activeFlag(), c.timeRow);
    if (c.timeRow) {
      EXPECT_EQ(DialogText("Panel/Timer/Before"), "15 sec");
      EXPECT_EQ(DialogText("Panel/Timer/After"), "7.5 sec");
    }
    EXPECT_EQ(DialogText("Panel/BeforeValue"), c.before);
    EXPECT_EQ(DialogText("Panel/AfterValue"), c.after);
    for (const char* value : {"Panel/BeforeValue", "Panel/AfterValue"}) {
      EXPECT_EQ(DialogPart(value)->FindChild("CoinImage")->activeFlag(), c.coinMarks) << value;
      EXPECT_FALSE(DialogPart(value)->FindChild("Tray")->activeFlag()) << value;
    }
    const std::string price = std::to_string(PriceOf(Item(c.item)));
    EXPECT_EQ(DialogText("Panel/Price"), price);
    EXPECT_EQ(gp->itemPrice->text(), price);
    ASSERT_TRUE(Tap(market()->upgradeDialog->FindChild("Close")));
    EXPECT_FALSE(market()->upgradeDialog->activeFlag());
    EXPECT_FALSE(market()->upgradeBlackBG->activeFlag());
  }
}

// The dialog says when the new value counts and, from the level's drawn
// orders, whether anybody here orders what the item goes into; the cards of
// the items those orders use carry "In this level".
TEST_F(MarketTest, TheDialogAndTheCardsSayWhatThisLevelsOrdersUse) {
  Enter(3, 6);
  keys::TotalCoins.Set(store(), 1000);
  ASSERT_TRUE(OpenMarket());
  const std::vector<std::string> drawn = gp->DrawnRecipes();
  ASSERT_EQ(drawn.size(), 6u);
  auto ordered = [&](std::string_view recipe) { return std::find(drawn.begin(), drawn.end(), recipe) != drawn.end(); };
  ASSERT_FALSE(ordered("BeefPizza")) << "level 3 draws no beef pizza";
  struct Case {
    std::string_view item, recipe, noun;
    std::string note;  // before the sentence on who orders it
  };
  const Case cases[] = {
      {"Beef", "BeefPizza", "a beef pizza", "The new value counts from the next level."},
      {"Chicken", "ChickenPizza", "a chicken pizza", "The new value counts from the next level."},
      {"Drink", "Cola", "a drink", "Twice as fast at once; the new value counts from the next level."},
      {"Oven", "ChickenPizza", "", "The second oven works at once."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item));
    const bool used = ordered(c.recipe);
    EXPECT_EQ(Item(c.item)->FindChild("InUse")->activeFlag(), used);
    ASSERT_TRUE(Tap(Item(c.item)));
    std::string want = c.note;
    if (!used && !c.noun.empty()) want += " No customer orders " + std::string(c.noun) + " in this level.";
    EXPECT_EQ(DialogText("Panel/Note"), want);
    ASSERT_TRUE(Tap(market()->upgradeDialog->FindChild("Close")));
  }
}

TEST_F(MarketTest, BuyingWithExactlyThePriceSpendsEverythingAndGreysTheRest) {
  Enter(2, 5);
  keys::TotalCoins.Set(store(), 120);
  ASSERT_TRUE(OpenMarket());
  world.audio().TakePlayed();
  const std::size_t flushes = dynamic_cast<MemoryStore&>(store()).FlushCount();
  ASSERT_TRUE(Buy("Cheese"));

  EXPECT_EQ(keys::TotalCoins.Get(store()), 0);
  EXPECT_EQ(keys::CheeseUpgrade.Get(store()), 1);
  EXPECT_EQ(keys::PriceWithCheese.Get(store()), 10);
  EXPECT_EQ(keys::UpgradeCount.Get(store()), 1);
  EXPECT_EQ(dynamic_cast<MemoryStore&>(store()).FlushCount(), flushes + 1);
  EXPECT_EQ(market()->Market->Find("TotalCoinsBG/TotalCoins")->GetComponent<Text>()->text(), "0");
  // Bought: the upgraded picture and the tick, no price tag; the dialog is
  // closed and the item celebrates.
  Element* cheese = Item("Cheese");
  EXPECT_EQ(cheese->GetComponent<Image>()->sprite(), market()->Cheese_UpgradedSprite);
  EXPECT_FALSE(cheese->FindChild("PriceTag")->activeFlag());
  EXPECT_TRUE(cheese->FindChild("tick")->activeFlag());
  EXPECT_TRUE(cheese->FindChild("Celeberation")->activeFlag());
  EXPECT_FALSE(market()->upgradeDialog->activeFlag());
  EXPECT_FALSE(market()->upgradeBlackBG->activeFlag());
  EXPECT_THAT(world.audio().TakePlayed(), ElementsAre("click", "click", "sparkle"));
  // The kitchen's cheese button shows the upgrade.
  EXPECT_EQ(screen->Find("Kitchen/Ingredients/Cheese")->GetComponent<Image>()->sprite(),
            market()->Cheese_UpgradedSprite);
  for (const MarketItem& row : MarketItems()) {
    if (row.name == "Cheese") continue;
    EXPECT_FALSE(ItemButton(row.name)->interactable()) << row.name;
    EXPECT_EQ(Item(row.name)->Find("PriceTag")->GetComponent<Image>()->color(), kGrey) << row.name;
  }
  // Every other saved price stays 5.
  for (const MarketItem& row : MarketItems()) {
    if (row.price && row.name != "Cheese") {
      EXPECT_FALSE(row.price->Exists(store())) << row.name;
    }
  }
}

TEST_F(MarketTest, TheOvenUpgradeSetsNoPriceKeyAndUnlocksTheSecondOvenNextLevel) {
  Enter(2, 5);
  EXPECT_TRUE(screen->Find("Kitchen/OvenLock")->activeFlag());
  keys::TotalCoins.Set(store(), 250);
  ASSERT_TRUE(OpenMarket());
  ASSERT_TRUE(Buy("Oven"));
  EXPECT_EQ(keys::OvenUpgrade.Get(store()), 1);
  EXPECT_EQ(keys::TotalCoins.Get(store()), 50);
  for (const MarketItem& row : MarketItems()) {
    if (row.price) {
      EXPECT_FALSE(row.price->Exists(store())) << row.name;
    }
  }

  world.Destroy(screen);
  world.Step(0);
  Enter(2, 5);
  EXPECT_FALSE(screen->Find("Kitchen/OvenLock")->activeFlag());
  gp->OnMarket();
  EXPECT_TRUE(Item("Oven")->FindChild("tick")->activeFlag());
  EXPECT_FALSE(Item("Oven")->FindChild("PriceTag")->activeFlag());
}

// The drink upgrade bought during a level makes the cola machine's next steps
// twice as fast: a cola is made in about 8 s instead of about 16 s.
TEST_F(MarketTest, TheDrinkUpgradeMakesTheColaMachineTwiceAsFast) {
  // The machine only stands in levels whose orders ask for a cola.
  auto enter = [this](uint64_t seed) {
    if (screen) world.Destroy(screen);
    world.Step(0);
    Enter(2, 5, seed);
    return gp->Cola->element().activeInScene();
  };
  uint64_t seed = 1;
  while (!enter(seed) && seed < 100) ++seed;
  ASSERT_LT(seed, 100u) << "no level 2 draw asks for a cola";
  for (bool bought : {false, true}) {
    SCOPED_TRACE(bought ? "bought" : "not bought");
    store().DeleteKey(keys::DrinkUpgrade.name);
    keys::TotalCoins.Set(store(), 60);
    ASSERT_TRUE(enter(seed));
    Play();
    if (bought) {
      ASSERT_TRUE(OpenMarket());
      ASSERT_TRUE(Buy("Drink"));
    }
    AdvanceBy(9);
    // Made: the product stands in the machine's bay.
    EXPECT_EQ(gp->Cola->Products->activeFlag(), bought);
  }
}

TEST_F(MarketTest, ABoughtItemOpensTheNoticeAndBuyingAgainChangesNothing) {
  Enter(2, 5);
  keys::TotalCoins.Set(store(), 500);
  ASSERT_TRUE(OpenMarket());
  ASSERT_TRUE(Buy("Paproni"));
  const auto saved = store().All();

  ASSERT_TRUE(Tap(Item("Paproni")));
  EXPECT_EQ(DialogText("Image/Tag"), "Pepperoni");
  EXPECT_TRUE(DialogPart("FullUpgraded")->activeFlag());
  EXPECT_FALSE(DialogPart("Panel")->activeFlag());
  EXPECT_FALSE(DialogPart("Panel/Timer")->activeFlag());
  // The buy button itself is hidden with the panel; pressed anyway, it
  // shows the notice and changes no saved value.
  market()->OnUpgradeBtn(market()->upgradeDialog->FindChild("ItemName")->GetComponent<Text>());
  EXPECT_EQ(store().All(), saved);
  EXPECT_TRUE(DialogPart("FullUpgraded")->activeFlag());

  // Closing restores the panel, so the next item's dialog shows its values.
  ASSERT_TRUE(Tap(market()->upgradeDialog->FindChild("Close")));
  EXPECT_FALSE(DialogPart("FullUpgraded")->activeFlag());
  EXPECT_TRUE(DialogPart("Panel")->activeFlag());
  ASSERT_TRUE(Tap(Item("Olive")));
  EXPECT_TRUE(DialogPart("Panel")->activeFlag());
  EXPECT_FALSE(DialogPart("FullUpgraded")->activeFlag());
  EXPECT_EQ(DialogText("Panel/Price"), "80");
}

// A damaged upgrade key (neither 0 nor 1) lists the item as bought, and the
// buy button neither charges for it again nor says it is upgraded.
TEST_F(MarketTest, AnUpgradeKeyOtherThanZeroOrOneListsAsBoughtAndBuysNothing) {
  Enter(2, 5);
  keys::SoupUpgrade.Set(store(), 2);
  keys::TotalCoins.Set(store(), 500);
  ASSERT_TRUE(OpenMarket());
  EXPECT_TRUE(Item("Soup")->FindChild("tick")->activeFlag());
  EXPECT_FALSE(Item("Soup")->FindChild("PriceTag")->activeFlag());
  ASSERT_TRUE(Tap(Item("Soup")));
  EXPECT_FALSE(DialogPart("FullUpgraded")->activeFlag());
  const auto saved = store().All();
  Element* label = market()->upgradeDialog->FindChild("ItemName");
  market()->OnUpgradeBtn(label->GetComponent<Text>());
  EXPECT_EQ(store().All(), saved);
  EXPECT_FALSE(DialogPart("FullUpgraded")->activeFlag());
}

TEST_F(MarketTest, CoinsSpentSinceTheLastRefreshBuyNothingButFlush) {
  Enter(2, 5);
  keys::TotalCoins.Set(store(), 100);
  ASSERT_TRUE(OpenMarket());
  ASSERT_TRUE(Tap(Item("Beef")));
  keys::TotalCoins.Set(store(), 99);
  const std::size_t flushes = dynamic_cast<MemoryStore&>(store()).FlushCount();
  ASSERT_TRUE(Tap(DialogPart("Panel/Buy")));
  EXPECT_EQ(keys::BeefUpgrade.Get(store()), 0);
  EXPECT_EQ(keys::TotalCoins.Get(store()), 99);
  EXPECT_EQ(keys::UpgradeCount.Get(store()), 0);
  EXPECT_EQ(dynamic_cast<MemoryStore&>(store()).FlushCount(), flushes + 1);
  EXPECT_TRUE(market()->upgradeDialog->activeFlag());
  EXPECT_FALSE(ItemButton("Beef")->interactable());
}

// A price that is not a whole number of coins is a fault of the scene data:
// the item cannot be bought (never for 0 coins), and the fault is logged once.
TEST_F(MarketTest, APriceThatDoesNotParseLeavesTheItemUnbuyable) {
  Enter(2, 5);
  world.log().TakeRecent();
  keys::TotalCoins.Set(store(), 1000);
  for (const char* bad : {"abc", "", "12x", "-5"}) {
    SCOPED_TRACE(bad);
    Item("Fish")->Find("PriceTag/Price")->GetComponent<Text>()->setText(bad);
    gp->PriceCheckAndDim();
    gp->PriceCheckAndDim();
    EXPECT_FALSE(ItemButton("Fish")->interactable());
    EXPECT_EQ(Item("Fish")->Find("PriceTag")->GetComponent<Image>()->color(), kGrey);
    EXPECT_TRUE(ItemButton("Olive")->interactable());
  }
  EXPECT_EQ(world.log().TakeRecent().size(), 1u);

  // The level starts with "Default" as the open dialog's price.
  ASSERT_EQ(gp->itemPrice->text(), "Default");
  market()->OnUpgradeBtn(nullptr);
  Element* label = market()->upgradeDialog->FindChild("ItemName");
  label->GetComponent<Text>()->setText("Chicken");
  market()->OnUpgradeBtn(label->GetComponent<Text>());
  market()->OnUpgradeBtn(label->GetComponent<Text>());
  EXPECT_EQ(keys::ChickenUpgrade.Get(store()), 0);
  EXPECT_EQ(keys::TotalCoins.Get(store()), 1000);
  EXPECT_EQ(world.log().TakeRecent().size(), 1u);
}

TEST_F(MarketTest, TheCoinRewardPanelOpensFromTheMarketWithItsVideoButton) {
  Enter(2, 5);
  ASSERT_TRUE(OpenMarket());
  ASSERT_TRUE(Tap(market()->Market->FindChild("GetCoins")));
  EXPECT_TRUE(market()->GetCoinPanel->activeFlag());
  EXPECT_TRUE(market()->upgradeBlackBG->activeFlag());
  Element* video = market()->GetCoinPanel->FindChild("RewardedVideo");
  EXPECT_TRUE(video->activeInScene());
  const int coins = keys::TotalCoins.Get(store());
  EXPECT_TRUE(Tap(video));
  EXPECT_EQ(keys::TotalCoins.Get(store()), coins) << "no ads facade here: no video, no coins";
  ASSERT_TRUE(Tap(market()->GetCoinPanel->FindChild("Close")));
  EXPECT_FALSE(market()->GetCoinPanel->activeFlag());
  EXPECT_FALSE(market()->upgradeBlackBG->activeFlag());
  EXPECT_TRUE(gp->IsMarketOpen());
}

}  // namespace
}  // namespace ovr::testing_market
