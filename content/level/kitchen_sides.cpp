#include "content/level/kitchen_sides.h"

#include <algorithm>

#include "content/level/drag_serving.h"
#include "content/screens/widgets.h"
#include "kitchen/cooking_bar.h"
#include "kitchen/grill/burger_names.h"
#include "kitchen/grill/burger_tray.h"
#include "kitchen/grill/patty_in_draw.h"
#include "kitchen/grill/patty_on_grill.h"
#include "kitchen/grill/salad.h"
#include "kitchen/my_recipe.h"
#include "kitchen/recipe_order.h"
#include "kitchen/recipes.h"
#include "kitchen/stations.h"
#include "kitchen/tutorial/position_trigger.h"
#include "level/gameplay.h"
#include "platform/large_text_box.h"
#include "platform/weak_call.h"

namespace ovr::kitchen {
namespace {

using screens::MakeLabel;
using screens::MakePicture;

// Design-canvas coordinates to positions in the full-canvas kitchen element.
constexpr Vec3 At(float x, float y) { return {x - screens::kCanvasWidth / 2, y - screens::kCanvasHeight / 2, 0}; }

// The machines stand under the ovens, left to right.
constexpr Vec2 kMachineSize{140, 165};  // 220 x 260 art
constexpr Vec3 kProductPos{0, 32, 0};   // in the machine's bay
constexpr Vec2 kProductSize{100, 100};  // the tap target
constexpr Vec3 kLampPos{48, -62, 0};
constexpr Vec3 kMachineBarPos{0, 100, 0};  // under the machine, above the bottom banner
constexpr Vec2 kMachineBarSize{120, 18};
// Centres 145 apart leave a gap of 5 between machines 140 wide.
constexpr float kMachineX[3] = {720, 865, 1010};
constexpr float kMachineY = 862;

// The burger station on the right: the grill under the serving places, the
// supply drawers and the salad board in a row beneath it, ending above the
// bottom banner, the trays beside the places, left of the dustbin.
constexpr Vec3 kGrillPos = At(1300, 790);
constexpr Vec2 kGrillSize{360, 171};  // 420 x 200 art
constexpr float kBurnerX[2] = {1215, 1385};
constexpr float kBurnerY = 780;
constexpr Vec2 kPattySize{130, 100};  // the tap target; 120 x 80 art inside
constexpr Vec3 kPattyBarPos{0, -58, 0};
constexpr Vec2 kPattyBarSize{110, 18};
constexpr float kDrawerY = 935;
constexpr Vec2 kDrawerSize{120, 110};
constexpr float kPattyDrawerX = 1170, kBunDrawerX = 1300, kBreadDrawerX = 1430, kSaladBoardX = 1560;
// At large text a caption ("Brötchen") is wider than the drawers' spacing:
// the bun's and the salad's stand on their crate's top edge, the others at
// its foot, so neighbours never share a line.
constexpr float kLargeCaptionFootY = 40, kLargeCaptionTopY = -42;
constexpr float kLargeCaptionWidth = 180;
constexpr float kTrayX = 1685;
constexpr float kTrayY[2] = {640, 790};
constexpr Vec2 kTraySize{200, 130};

// A machine added to the enum needs a case here as well as a row in BuildSideStations.
const char* MachineSprite(Machine m) {
  switch (m) {
    case Machine::Cola:
      return "machine_cola";
    case Machine::Leg:
      return "machine_leg";
    case Machine::Soup:
      return "machine_soup";
  }
  return "";
}

// Returns nothing: code that needs one of these pictures later finds it by name among the tray's
// children.
void PlacePicture(World& world, Element& parent, const char* name, const char* sprite, Vec3 pos, Vec2 size,
                  bool shown) {
  MakePicture(world, parent, name, sprite, pos, size)->SetActive(shown);
}

// A tray: the plate and, bottom to top, what can be put on it; the lock last.
Element* BuildTray(World& world, Element& parent, const char* name, Vec3 pos) {
  Element* tray = MakePicture(world, parent, name, "tray", pos, kTraySize);
  tray->GetComponent<Image>()->setRaycastTarget(true);
  tray->AddComponent<MyRecipe>();
  auto& burger = tray->AddComponent<BurgerTray>();
  burger.plainRecipe = std::string(recipes::Burger);
  burger.toppings.push_back({burger::kSalad, std::string(recipes::SaladBurger)});
  tray->AddComponent<Button>();
  PlacePicture(world, *tray, burger::kBun, "bun_bottom", {0, 4, 0}, {130, 46}, false);
  PlacePicture(world, *tray, burger::kBread, "bread_slice", {0, 2, 0}, {140, 56}, false);
  PlacePicture(world, *tray, burger::kPatty, "patty_cooked", {0, -14, 0}, {120, 52}, false);
  // The leaves lie over the patty and show below the top bun.
  PlacePicture(world, *tray, burger::kSalad, "salad_leaf", {0, -26, 0}, {140, 36}, false);
  PlacePicture(world, *tray, burger::kBunTop, "bun_top", {0, -56, 0}, {130, 60}, false);
  PlacePicture(world, *tray, burger::kLock, "lock", {0, -10, 0}, {72, 72}, true);
  return tray;
}

// A burner place: its lock picture, and the patty element (hidden; shown by
// the patty drawer) with the bar above it.
PattyOnGrill* BuildBurner(World& world, Element& parent, int i, Element*& patty, Element*& lock) {
  const Vec3 pos = At(kBurnerX[i], kBurnerY);
  lock = MakePicture(world, parent, "BurnerLock" + std::to_string(i + 1), "lock", pos, {64, 64});
  patty = MakePicture(world, parent, "Patty" + std::to_string(i + 1), "patty_raw", pos, kPattySize);
  patty->GetComponent<Image>()->setRaycastTarget(true);
  patty->SetActive(false);  // before its cooking is attached: each showing starts it
  patty->AddComponent<Button>().setEnabled(false);
  Element* bg = MakePicture(world, *patty, cooking_bar::kFrame, "oven_bar_frame", kPattyBarPos, kPattyBarSize);
  Element* bar = MakePicture(world, *bg, cooking_bar::kFill, "oven_bar_fill", {}, kPattyBarSize);
  auto* fill = bar->GetComponent<Image>();
  fill->setFillMethod(FillMethod::Horizontal);
  fill->setFillAmount(1);  // cooking runs it down from full
  auto& cooking = patty->AddComponent<PattyOnGrill>();
  cooking.rawSprite = "patty_raw";
  cooking.cookSprite = "patty_cooked";
  cooking.burnedSprite = "patty_burnt";
  cooking.progressBar = "oven_bar_fill";
  cooking.burnedProgressBar = "oven_burn_fill";
  patty->GetComponent<Button>()->AddListener(WeakCall(&cooking, &PattyOnGrill::OnClickPatty));
  return &cooking;
}

PattyInDraw* BuildDrawer(World& world, Element& parent, const char* name, const char* food, const char* caption,
                         float x, float largeCaptionY) {
  Element* drawer = MakePicture(world, parent, name, "supply_crate", At(x, kDrawerY), kDrawerSize);
  drawer->GetComponent<Image>()->setRaycastTarget(true);
  MakePicture(world, *drawer, "Food", food, {0, -8, 0}, {84, 56});
  Element* label = MakeLabel(world, *drawer, "Label", Msg(caption), {0, 40, 0}, {116, 34}, 24, screens::kCream);
  label->GetComponent<Text>()->setOutline(3);
  AtLargeText(label, {kLargeCaptionWidth, label->size().y}, {0, largeCaptionY, 0});
  auto& draw = drawer->AddComponent<PattyInDraw>();
  drawer->AddComponent<Button>().AddListener(WeakCall(&draw, &PattyInDraw::OnClick));
  return &draw;
}

// The plate queue follows a tray's bun and bread: shown, the tray joins it;
// hidden (served or thrown away), the tray leaves it.
void QueueWithPlateQueue(Element& tray, int k) {
  for (const char* base : {burger::kBun, burger::kBread}) {
    Element* e = tray.FindChild(base);
    auto& relay = e->AddComponent<PositionTrigger>();
    // The queue is looked up when the event fires and not captured, so the trays can be built
    // before it exists and hidden after it is gone.
    relay.Enable.Add([k] {
      if (RecipeOrder::instance) RecipeOrder::instance->AddRecipe(k);
    });
    relay.Disable.Add([k] {
      RecipeOrder* queue = RecipeOrder::instance.get();
      // Hiding a base whose tray is not queued does nothing: with a queue of just 2, hiding the
      // bun of tray 1 leaves it as it is.
      if (queue && std::count(queue->Order.begin(), queue->Order.end(), k)) queue->DoneRecipe(k);
    });
  }
}

}  // namespace

MachineParts BuildMachine(World& world, Element& parent, Machine program, const std::string& product, Vec3 pos) {
  MachineParts parts;
  Element* machine = MakePicture(world, parent, product + "Machine", MachineSprite(program), pos, kMachineSize);
  machine->SetActive(false);  // shown with its program attached: it starts when first shown
  const std::string icon = "item_" + product;
  // The product takes shape in the bay as the machine works: its picture
  // filling from the bottom, faded.
  Element* progress = MakePicture(world, *machine, "Progress", icon, kProductPos, kProductSize);
  auto* fill = progress->GetComponent<Image>();
  fill->setFillMethod(FillMethod::Vertical);
  fill->setFillAmount(0);
  fill->setColor(Color::FromHex(0xffffff, 0.55f));
  Element* lamp = MakePicture(world, *machine, "Working", "machine_busy", kLampPos, {44, 44});
  lamp->SetActive(false);
  Element* item = MakePicture(world, *machine, product, icon, kProductPos, kProductSize);
  item->GetComponent<Image>()->setRaycastTarget(true);
  item->AddComponent<MyRecipe>().myRecipe = product;
  item->AddComponent<Button>();
  item->SetActive(false);
  auto& cola = machine->AddComponent<ColaAndJuice>();
  cola.currentMachine = program;
  cola.InnerImage = progress;
  cola.Products = item;
  cola.BackGround = lamp;
  Element* barBg = MakePicture(world, *machine, "BarFrame", "oven_bar_frame", kMachineBarPos, kMachineBarSize);
  Element* bar = MakePicture(world, *barBg, ColaAndJuice::kBar, "oven_bar_fill", {}, kMachineBarSize);
  auto* barFill = bar->GetComponent<Image>();
  barFill->setFillMethod(FillMethod::Horizontal);
  barFill->setFillAmount(0);
  cola.bar = barFill;
  parts.machine = machine;
  parts.program = &cola;
  parts.product = item;
  return parts;
}

BurgerParts BuildBurgerStation(World& world, Element& parent) {
  BurgerParts parts;
  Element* station = world.CreateElement("BurgerStation", &parent);
  station->SetActive(false);
  parts.station = station;
  MakePicture(world, *station, "Grill", "grill", kGrillPos, kGrillSize);

  std::array<Element*, 2> burnerLocks{};
  for (int i = 0; i < 2; ++i) parts.cooking[i] = BuildBurner(world, *station, i, parts.patties[i], burnerLocks[i]);
  parts.trays[0] = BuildTray(world, *station, Gameplay::kTrayOne, At(kTrayX, kTrayY[0]));
  parts.trays[1] = BuildTray(world, *station, Gameplay::kTrayTwo, At(kTrayX, kTrayY[1]));

  parts.pattyDrawer =
      BuildDrawer(world, *station, "PattyDrawer", "patty_raw", N_("Patty"), kPattyDrawerX, kLargeCaptionFootY);
  parts.pattyDrawer->IsPatty = true;
  parts.bunDrawer = BuildDrawer(world, *station, "BunDrawer", "bun", N_("Bun"), kBunDrawerX, kLargeCaptionTopY);
  parts.bunDrawer->Isbun = true;
  parts.bunDrawer->IsCheckForUnlockPlates = true;
  parts.breadDrawer =
      BuildDrawer(world, *station, "BreadDrawer", "bread", N_("Bread"), kBreadDrawerX, kLargeCaptionFootY);
  for (int i = 0; i < 2; ++i) {
    parts.pattyDrawer->PattyPlaceOnGrill.emplace_back(parts.patties[i]);
    parts.pattyDrawer->Locks.emplace_back(burnerLocks[i]);
    for (PattyInDraw* d : {parts.bunDrawer, parts.breadDrawer}) d->PattyPlaceOnGrill.emplace_back(parts.trays[i]);
    parts.bunDrawer->Locks.emplace_back(parts.trays[i]->FindChild(burger::kLock));
    for (PattyOnGrill* p : parts.cooking) p->PlatesToGo.emplace_back(parts.trays[i]);
  }
  for (int i = 0; i < 2; ++i) QueueWithPlateQueue(*parts.trays[i], i + 1);

  Element* board = MakePicture(world, parent, "SaladBoard", "salad_board", At(kSaladBoardX, kDrawerY), kDrawerSize);
  board->GetComponent<Image>()->setRaycastTarget(true);
  board->SetActive(false);
  Element* label = MakeLabel(world, *board, "Label", Msg("Salad"), {0, 40, 0}, {116, 34}, 24, screens::kCream);
  label->GetComponent<Text>()->setOutline(3);
  AtLargeText(label, {kLargeCaptionWidth, label->size().y}, {0, kLargeCaptionTopY, 0});
  auto& salad = board->AddComponent<Salad>();
  salad.name = burger::kSalad;
  for (Element* tray : parts.trays) salad.PlaceOnBoard.emplace_back(tray);
  board->AddComponent<Button>().AddListener(WeakCall(&salad, &Salad::OnClick));
  parts.saladBoard = board;
  parts.salad = &salad;
  return parts;
}

KitchenStations& BuildSideStations(World& world, Element& kitchen, Gameplay& gameplay) {
  Handle<Gameplay> g(&gameplay);
  auto& stations = kitchen.AddComponent<KitchenStations>();
  gameplay.kitchenStations = &stations;

  Element* machines = world.CreateElement("Machines", &kitchen);
  gameplay.machines = machines;
  struct Row {
    Machine program;
    std::string_view product;
    Handle<ColaAndJuice> Gameplay::*field;
  };
  const Row rows[] = {{Machine::Cola, recipes::Cola, &Gameplay::Cola},
                      {Machine::Soup, recipes::Soup, &Gameplay::Soup},
                      {Machine::Leg, recipes::Leg, &Gameplay::Leg}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    MachineParts m = BuildMachine(world, *machines, row.program, std::string(row.product), At(kMachineX[i], kMachineY));
    gameplay.*row.field = m.program;
    m.product->GetComponent<Button>()->AddListener(WeakCall(g.get(), &Gameplay::CheckCustomer, m.product));
    MakeDragServable(*m.product, gameplay);
    stations.stations.push_back({m.machine, {std::string(row.product)}});
  }

  BurgerParts burgers = BuildBurgerStation(world, kitchen);
  for (Element* tray : burgers.trays) {
    tray->GetComponent<Button>()->AddListener(WeakCall(g.get(), &Gameplay::OnTrayTap, tray));
    MakeDragServable(*tray, gameplay);
  }
  stations.stations.push_back({burgers.station, {std::string(recipes::Burger), std::string(recipes::SaladBurger)}});
  stations.stations.push_back({burgers.saladBoard, {std::string(recipes::SaladBurger)}});
  return stations;
}

}  // namespace ovr::kitchen
