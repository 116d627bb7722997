#pragma once
// The level-play screen: one level from the briefing to the result. The
// operations are split by topic: setup.cpp (level start, the order draw, the
// briefing and Play), customers.cpp (the window scheduler, arrivals, clearing
// and refilling windows), patience.cpp (patience loops, blinking, hint bars),
// and the kitchen half (serving, earnings, dustbin) in its own files.
//
// Counts live in on-screen text labels and are parsed back on every use: the
// label is the only copy of the number.
#include <array>
#include <string>
#include <vector>

#include "core/base_menu.h"
#include "core/scene_singleton.h"
#include "core/settings_panel.h"
#include "level/level_ads.h"
#include "platform/names.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace ovr {

class ColaAndJuice;
class CustomerProperties;
class KitchenStations;
class PizzaOnTable;
class UpgradeMarket;

// Gameplay::instance is the live level-play screen, or none between levels.
class Gameplay : public BaseMenu, public SceneSingleton<Gameplay> {
 public:
  Gameplay();

  // ---- names shared with the screen's template and the scheduling code
  // Operations scheduled by name; the per-window and per-look ones are named
  // by BlinkOperationName, PatienceOperationName and RefillOperationName.
  static inline const NameId kOnPlay = InternName("OnPlay");
  static inline const NameId kRandomCustomerSelector = InternName("RandomCustomerSelector");
  static inline const NameId kCustomerAppearenceAfterInterval = InternName("CustomerAppearenceAfterInterval");
  static inline const NameId kCustomerAppearenceAfterInterval2 = InternName("CustomerAppearenceAfterInterval2");
  static inline const NameId kTurnOffRecipe = InternName("TurnOffRecipe");
  static inline const NameId kTurnOffRecipeTwo_C1 = InternName("TurnOffRecipeTwo_C1");
  static inline const NameId kTurnOffRecipeTwo_C2 = InternName("TurnOffRecipeTwo_C2");
  static inline const NameId kTurnOffRecipeThree_C1 = InternName("TurnOffRecipeThree_C1");
  static inline const NameId kTurnOffRecipeThree_C2 = InternName("TurnOffRecipeThree_C2");
  static inline const NameId kTurnOffRecipeThree_C3 = InternName("TurnOffRecipeThree_C3");
  static inline const NameId kDustbin = InternName("Dustbin");
  static inline const NameId kOnDustbin = InternName("OnDustbin");
  static inline const NameId kPizza1SlicingAnim = InternName("Pizza1SlicingAnim");
  static inline const NameId kPizza2SlicingAnim = InternName("Pizza2SlicingAnim");
  static constexpr const char* kWaiting = "waiting";
  // The customers of the right, middle and left windows.
  static constexpr const char* kCustomerNames[3] = {"CustomerOne", "CustomerTwo", "CustomerThree"};
  // The serving places, and the clip on each that slices its pizza.
  static constexpr const char* kPlace1 = "Place1";
  static constexpr const char* kPlace2 = "Place2";
  static constexpr const char* kSlicingClip = "PizzaSlicingAnimation";
  // The pizza table, cleared whole by the dustbin like the two burger trays.
  static constexpr const char* kPizzaTable = "PizzaThings";
  static constexpr const char* kTrayOne = "One";
  static constexpr const char* kTrayTwo = "Two";
  // The child of each unlock element that bursts once when it is first shown.
  static constexpr const char* kCelebration = "Celeberation";
  // Labels of the briefing and the pause dialog.
  static constexpr const char* kLevelNumber = "LevelNumber";
  static constexpr const char* kTargetCoins = "TargetCoins";
  static constexpr const char* kGoalCoins = "GoalCoins";  // the pause dialog's group holding kTotalCoins
  static constexpr const char* kTotalCoins = "TotalCoins";

  // ---- level setup and briefing
  int difficultyLevel = 0;  // scene data: the template sets it
  Handle<Text> totalCustomers;
  Handle<Text> CustomerNumbers;
  Handle<Text> customersServed;  // customers arrived so far; the template must read "0"
  Handle<Text> targetCoins;
  Handle<Text> targetCoinsForStars;  // a real number, general format
  Handle<Text> EarnedCoins;          // the template must read "0"
  Handle<Text> rewardCoins;
  Handle<Text> itemPrice;
  int inLevelServedCustomers = 0;              // customers not lost
  std::vector<int> typeOne_FirstItemSelected;  // per arrival number: item position
  std::vector<int> typeTwo_FirstItemSelected;
  std::vector<int> typeTwo_SecondItemSelected;
  int customerTurn = 0;  // look of the next customer, 0..5
  int pauseCount = 0;
  bool isExtraCustomer = false;
  Handle<Element> FirstItem;                 // the screen's own element means "no item"
  std::array<Handle<Element>, 3> customers;  // right, middle, left
  Handle<Element> starOne, starTwo, starThree;
  Handle<Element> BlackBG;
  Handle<Element> briefing;  // position tween (real time) and child "LevelNumber"
  Handle<Text> briefing_TargetCoins;
  Handle<Element> pauseDialog;  // children "LevelNumber", "TargetCoins", "GoalCoins/TotalCoins"
  Handle<SettingsPanel> settingsPanel;  // opened from the pause dialog; the level stays paused
  Handle<Element> SoundOnbtn, SoundOffbtn;
  Handle<Element> PaproniUnlock, OliveUnlock, MashroomUnlock, FishUnlock, PinappleUnlock, BeefUnlock;

  // The chosen level, copied from GameManager's selected level button when
  // the screen is created: the level list (and that button) is destroyed
  // right after this screen is pushed, so nothing later may read the button.
  int chosenLevelNumber = 0;
  int chosenLevelCustomers = 0;

  void LevelWiseResetValues();
  void SetRecipesOfCustomers();
  int RendomRecipe();
  void Briefing();
  void OnPlay();

  // ---- customers at the windows
  // Order-item containers per window: one-item order, first and second item
  // of a two-item order. The same elements as the customers' CustomerProperties.
  Handle<Element> c_One_TypeFirst_FirstItem, c_One_TypeSecond_FirstItem, c_One_TypeSecond_SecondItem;
  Handle<Element> c_Two_TypeFirst_FirstItem, c_Two_TypeSecond_FirstItem, c_Two_TypeSecond_SecondItem;
  Handle<Element> c_Three_TypeFirst_FirstItem, c_Three_TypeSecond_FirstItem, c_Three_TypeSecond_SecondItem;
  std::array<Handle<Element>, 3> customersRecipe;  // the order cards; id = position + 1
  int windowsCounter = 0;                          // window being filled: 0 right, 1 middle, 2 left
  Handle<Image> rightCustomerTimer, middleCustomerTimer, leftCustomerTimer;  // bar = parent
  // The six looks: 0 body, 1 eyes open, 2 eyes closed, 3 angry, 4 smiling.
  std::vector<std::string> characterOne, characterTwo, characterThree, characterFour, characterFive, characterSix;

  void RandomCustomerSelector();
  void CustomerAppearenceAfterInterval();
  void CustomerAppearenceAfterInterval2();
  void AssignRecipeToCustomerToRightWindow();
  void AssignCustomerOnRight();
  void AssignCustomerOnMiddle();
  void AssignCustomerOnLeft();
  void ResetCustomer(Element* customer);
  void CallRandomCustomerOnRight();
  void CallRandomCustomerOnMiddle();
  void CallRandomCustomerOnLeft();

  // ---- patience and moods
  Handle<Element> rightWindowRecipe, middleWindowRecipe, leftWindowRecipe;
  Handle<Element> rightHintBar, midHintBar, leftHintBar;      // each with a scale tween
  std::vector<Handle<Element>> rightHint, midHint, leftHint;  // numbered from 1

  void RightCustomerProgressBar();
  void MiddleCustomerProgressBar();
  void LeftCustomerProgressBar();
  // The 18 blink operations C_one_/C_two_/C_three_EyesBlinkCharacterOne..Six
  // are registered by name; each runs this for its window (0..2) and look (0..5).
  void EyesBlink(int window, int look);
  void ShowRightPizzaHint(int a);
  void ShowMidPizzaHint(int a);
  void ShowLeftPizzaHint(int a);
  // Opens the window's (0..2) hint bar on hint a (from 1); only one bar is open at a time.
  void ShowPizzaHint(int window, int a);

  // Names of the per-window and per-look operations, for scheduling by name.
  static const char* BlinkOperationName(int window, int look);
  static const char* PatienceOperationName(int window);
  static const char* RefillOperationName(int window);

  // ---- market and upgrades (market_link.cpp): the listing, the upgrade dialog
  // and the coin-reward panel live in the screen's UpgradeMarket
  // (market/upgrade_market.h); these reach it for the level's own callers.
  Handle<UpgradeMarket> market;
  // The market's panel and dialogs, which the back key and the coin reward
  // look at; the market's own code builds them.
  Handle<Element> Market, upgradeDialog, GetCoinPanel, upgradeBlackBG;
  // Also registered as operations by these names, for callers that run them by name.
  void OnMarket();
  void OnMarketClose();
  void PriceCheckAndDim();
  bool IsMarketOpen() const;
  bool IsUpgradeDialogOpen() const;

  // ---- level end and in-level dialogs (level_end.cpp: the result and the
  // extra-customer offer; level_dialogs.cpp: pause, leaving, rate-us, back)
  bool IsGameEnd = false;       // set on every end path; the machines stop on it
  std::string rewardedBtnName;  // the rewarded-video button pressed last
  Handle<Element> levelPass;    // position tween (real time)
  Handle<Text> levelPass_EarnedCoins;
  Handle<Text> levelPass_Tips;  // the level's tips, copied from rewardCoins
  Handle<Element> levelPass_Star1, levelPass_Star2, levelPass_Star3;
  Handle<Element> levelFail;  // position tween (real time)
  Handle<Text> levelFail_EarnedCoins, levelFail_GoalEarnedCoins, levelFail_TargetCoins;
  Handle<Element> levelFailExtraCustomerDialog;
  Handle<Element> RateUsDialog;
  std::string rateUsAddress;  // setting: the game's store page
  // Where the rewarded videos and interstitials come from (tests put a fake in).
  LevelAds* ads = nullptr;

  void OnGameEnd();
  void CompletePanel();
  void OnCrossBtnOnFail();
  void OnRewardedClick(Element* button);
  // A rewarded-video button: OnRewardedClick with it, then a video whose
  // reward is OnRewardExtraCustomer.
  void RequestRewardedVideo(Element* button);
  void OnRewardExtraCustomer();
  void OnRateUsButton();
  void OnMayBeLaterButton();
  void OnPause();
  void OnResume();
  // The settings over the pause dialog, and their close (back to the pause dialog).
  void OnSettingsFromPause();
  void OnSettingsClosed();
  void OnHomefromPause();
  void OnLevelPassNextButton();
  void OnReplayButton();
  void OnBackBtnPress() override;
  void SetZeroTimeScale();

  // Registers the kitchen half's delayed-call operations (serving.cpp);
  // called by the constructor.
  void RegisterKitchenOperations();
  // Registers OnMarket, OnMarketClose and PriceCheckAndDim; called by the constructor.
  void RegisterMarketOperations();

  // ---- serving, earnings and dustbin (kitchen half)
  // Serving (serving.cpp). The card of the latest completion that scheduled
  // each card-hiding call (the calls themselves hide the card of their own
  // completion, see HideCardLater); the patience of the last one-item completion; whether the last serve
  // attempt accepted its item (the dustbin reads it until the next attempt).
  Handle<Element> recipeoff;
  Handle<Element> recipeoffTwo_C1, recipeoffTwo_C2;
  Handle<Element> recipeoffThree_C1, recipeoffThree_C2, recipeoffThree_C3;
  float tipCalc = 0;
  bool MyBool = false;
  // The slice lines of serving places 1 and 2; serving a pizza empties them.
  std::vector<Handle<Image>> SliceLines1, SliceLines2;
  // The drink, soup and chicken-leg machines: serving their product restarts them.
  Handle<ColaAndJuice> Cola, Soup, Leg;
  // Where serving finds a machine by name ("<item>Machine") for the items
  // that have no field; none: the screen's first child's first child.
  Handle<Element> machines;
  // The stations shown for what this level's customers order.
  Handle<KitchenStations> kitchenStations;

  void CheckCustomer(Element* item);
  void MatchTheRecipe(Element* item, Element* card);
  // MatchTheRecipe's two kinds of order: one item, or two or three slots.
  void ServeOneItem(Element* item, Element* card, Element* customer, CustomerProperties& props,
                    const std::string& recipe);
  void ServeSeveralItems(Element* item, Element* card, Element* customer, CustomerProperties& props,
                         const std::string& recipe, int recipeType);
  // A served customer's window: its hint bar off, the smile on, its patience stopped.
  void CalmWindow(Element* customer, int window);
  // One of the customer's pop reactions, drawn at random.
  void PlayCustomerReaction(Element* customer);
  // The shake (or tint) and sound of an item that no waiting order takes.
  void ShowRefused(Element& item);
  void ItemOneOff(Element* item);
  void ResetterMultipleRecipes(Element* card, Element* customer, float fill);
  void TurnOffRecipe();
  void TurnOffRecipeTwo_C1();
  void TurnOffRecipeTwo_C2();
  void TurnOffRecipeThree_C1();
  void TurnOffRecipeThree_C2();
  void TurnOffRecipeThree_C3();

  // Earnings, tips and stars (earnings.cpp).
  Handle<Image> levelProgressBar;   // the star bar, fill 0 to 1
  float levelProgressBarValue = 0;  // what the last credit added to the bar
  bool onceSound = false;           // the star sparkle has played on this screen

  void IncreaseProgressBar_SetStars(Element* customer, float p);
  // Reveals the star after `d` game seconds; the caller starts the routine.
  Routine ShowStar(Element* star, float d);

  // Dustbin and serving places (dustbin.cpp).
  Handle<Element> DustBin;  // a button and the animator of its reaction
  Handle<Element> abc;      // the item last handed to Dustbinwait
  Handle<Element> Place1, Place2;

  void OnDustbinFirstItem(Element* item);
  void OnDustbin();
  void Dustbin();
  void Dustbinwait(Element* item, float delay);
  // The delayed part of Dustbinwait; each wait hides its own item.
  Routine waiting(Handle<Element> item, float delay);
  void CheckPizzaPlace(Element* pizza);
  // A tap on a pizza on a serving place first tries to serve it, then makes
  // the place the dustbin's pick (the pick reads whether the serve took it).
  void OnPlacePizzaTap(Element* pizza, Element* place);
  // A tap on a burger tray: serves what it holds, then makes it the dustbin's
  // pick unless it was served; a locked tray does nothing.
  void OnTrayTap(Element* tray);
  // A tap on the pizza table makes it the dustbin's pick and tries to send
  // its pizza to an oven.
  void OnPizzaTableTap(PizzaOnTable* table);
  void Pizza1SlicingAnim();
  void Pizza2SlicingAnim();
  // FirstItem = none: the screen's own element.
  void ForgetFirstItem();
  // What a tap on the dustbin would throw away now: FirstItem while it holds
  // something (a pizza on the table or a place, anything on a tray), else none.
  Element* DustbinPick() const;
  // The recipe names of every order drawn for this level.
  std::vector<std::string> DrawnRecipes() const;

  // ---- end of the kitchen half

  // Shared lookups for the per-window operations.
  const std::vector<std::string>* Look(int look) const;
  Handle<Image>& WindowTimer(int window);
  Handle<Element>& WindowRecipe(int window);
  Handle<Element>& WindowHintBar(int window);
  // Window index of a customer element by its name ("CustomerOne" 0,
  // "CustomerTwo" 1, "CustomerThree" 2), or -1.
  static int WindowOfCustomer(const Element& customer);
  // GameManager's current level (the chosen level when there is no GameManager).
  int CurrentLevel() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void AssignCustomerOn(int window);
  void ArriveAfterInterval(int window, NameId op);
  void CustomerProgressBar(int window);
  void CallRandomCustomerOn(int window);
  void PlaceExtraCustomerOrder();
  // Shows the kitchen stations that make the ordered item `item` (an element
  // of an order container), or every item drawn for this level (none given).
  void ShowStationFor(const Element* item);
  void ShowStationsForDrawnOrders();
  void ReadChosenLevel();
  // A completed order's card, hidden by the delayed call `op` `delay` s later.
  // Each call hides the card of the completion that scheduled it, so two
  // completions closer together than the delay each lose their own card.
  void HideCardLater(NameId op, Handle<Element>& field, Element* card, float delay);
  // Runs when `op` falls due: hides the earliest pending card of `op`, or
  // `field` when nothing is pending (a call made by name from elsewhere).
  void HideDueCard(NameId op, const Handle<Element>& field);

  struct PendingCardHide {
    int64_t due = 0;  // game microseconds, as the delayed call has it
    NameId op = 0;
    Handle<Element> card;
  };
  std::vector<PendingCardHide> pendingCardHides_;  // in scheduling order
  // Level end (level_end.cpp, level_dialogs.cpp).
  void CreditFail();
  void CreditPass();
  void ShowDialog(const Handle<Element>& dialog);
  void CloseDialog(const Handle<Element>& dialog);
  void LeaveLevel(bool click = true);
  void PollBackKey();
  LevelAds& LevelAdsOrFacade();

  bool rangeWarned_ = false;  // a damaged "RecipeRange" is reported once per level
  // A result is credited once whatever the taps: the pass (coins, tips,
  // stars, unlock) or the fail (earnings).
  bool resultCredited_ = false;
  bool passPending_ = false;  // passed, the rate prompt still stands before the credit
  bool leaving_ = false;      // home, next or replay has been pressed
};

}  // namespace ovr
