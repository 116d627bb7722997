// The level-play screen: the cafe with its three windows, the kitchen (built
// by the kitchen half), the HUD, the dialogs and the two queues.
#include "content/level/gameplay_screen.h"

#include "content/level/kitchen_hook.h"
#include "content/level/parts.h"
#include "content/level/station_keys.h"
#include "content/level/unlocks.h"
#include "content/screens/widgets.h"
#include "kitchen/recipe_order.h"
#include "level/customer_order.h"
#include "level/gameplay.h"
#include "market/price_manage.h"
#include "market/upgrade_market.h"
#include "platform/setting_keys.h"
#include "platform/settings.h"

namespace ovr {
namespace {

// Scales the tip part of the star target: tipValue x this x customers.
constexpr int kDifficultyLevel = 35;

}  // namespace

Element* BuildGameplayScreen(World& world, Element& parent) {
  Element* root = screens::MakeScreenRoot(world, parent, "Gameplay");
  // Added first, so it starts first: the prices value the orders that
  // Gameplay draws when it starts.
  auto& prices = root->AddComponent<PriceManage>();
  auto& gameplay = root->AddComponent<Gameplay>();
  gameplay.difficultyLevel = kDifficultyLevel;
  gameplay.rateUsAddress = world.settings().Get(setting::kRateUsUrl);  // the game's store page
  levelcontent::SetLooks(gameplay);

  screens::MakePicture(world, *root, "Floor", "kitchen_floor", {0, 250, 0}, {1920, 580});
  levelcontent::BuildCafe(world, *root, gameplay);
  levelcontent::WirePrices(prices, gameplay);
  Element* kitchen = world.CreateElement(levelcontent::kKitchen, root);
  Element* unlocks = levelcontent::BuildUnlocks(world, *kitchen, gameplay);
  levelcontent::BuildHud(world, *root, gameplay);
  levelcontent::BuildDialogs(world, *root, gameplay);
  Element& dialogs = *root->FindChild(levelcontent::kDialogs);
  const std::size_t levelDialogs = dialogs.childCount();
  levelcontent::BuildMarket(world, *root->FindChild("Hud"), dialogs, gameplay);
  // The market's panels lie beneath the level's own dialogs: a level that
  // ends while the market is open shows its result over the market, dimmed.
  for (std::size_t i = levelDialogs; i < dialogs.childCount(); ++i)
    dialogs.GetChild(i)->SetSiblingIndex(i - levelDialogs);
  Element* queues = world.CreateElement("Queues", root);
  queues->AddComponent<customerOrder>();
  queues->AddComponent<RecipeOrder>();

  BuildKitchen(world, *root, gameplay);
  if (Element* ingredients = root->Find("Kitchen/Ingredients"))
    levelcontent::WireMarketPictures(*ingredients, *gameplay.market);
  levelcontent::BindStationKeys(world, *root->FindChild(levelcontent::kKitchen));

  // Whatever the kitchen added stays beneath the HUD and the dialogs.
  // Both are screen space: a camera zoom onto the kitchen leaves them in place.
  for (const char* layer : {levelcontent::kHud, levelcontent::kDialogs}) {
    Element* e = root->FindChild(layer);
    if (!e) continue;
    e->SetSiblingIndex(root->childCount() - 1);
    Canvas* canvas = e->GetComponent<Canvas>();
    if (!canvas) canvas = &e->AddComponent<Canvas>();
    canvas->setScreenSpace(true);
  }
  levelcontent::DropReplacedUnlocks(world, *unlocks, gameplay);
  return root;
}

}  // namespace ovr
