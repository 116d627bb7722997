// The kitchen half of the level-play screen: the pizza table and its
// ingredient buttons, two ovens, two serving places, the dustbin and the
// level-1 tutorial, wired to the level screen.
//
// Wiring: a tap on a servable pizza first tries to serve it and then makes it
// the dustbin's pick (the pick reads whether the serve took it); a tap on the
// table picks it and tries to send it to an oven; a tap on an oven's pizza
// moves it to a serving place, where its arrival starts the slicing. A
// servable item can also be dragged onto a window or the dustbin.
#include <string>

#include "content/level/drag_serving.h"
#include "content/level/kitchen_hook.h"
#include "content/level/kitchen_link.h"
#include "content/level/kitchen_parts.h"
#include "content/level/kitchen_sides.h"
#include "content/level/kitchen_tutorial.h"
#include "content/level/order_items.h"
#include "content/level/parts.h"
#include "content/level/station_hints.h"
#include "content/level/unlocks.h"
#include "content/screens/widgets.h"
#include "core/game_manager.h"
#include "kitchen/input/tool_controller.h"
#include "kitchen/oven/oven_door.h"
#include "kitchen/oven/pizza_in_oven.h"
#include "kitchen/pizza_table/layers.h"
#include "kitchen/pizza_table/pizza_on_table.h"
#include "level/dustbin_marker.h"
#include "level/gameplay.h"
#include "market/upgrade_market.h"
#include "platform/tween.h"
#include "platform/weak_call.h"

namespace ovr {
namespace {

// Design-canvas coordinates to positions in the full-canvas kitchen element.
constexpr Vec3 At(float x, float y) { return {x - screens::kCanvasWidth / 2, y - screens::kCanvasHeight / 2, 0}; }

constexpr std::size_t kPlacePizzas = 6;
constexpr float kSlideSettle = 0.1f;  // after the slide has surely ended

void WireOvenPizzas(const kitchen::OvenParts& oven, Handle<Gameplay> g) {
  for (std::size_t i = 0; i < oven.holder->childCount(); ++i) {
    Element* pizza = oven.holder->GetChild(i);
    if (auto* b = pizza->GetComponent<Button>()) b->AddListener(WeakCall(g.get(), &Gameplay::CheckPizzaPlace, pizza));
  }
}

void WirePlace(Element& place, Handle<Gameplay> g, void (Gameplay::*slice)(), std::vector<Handle<Image>>& lines) {
  Handle<Element> placeHandle(&place);
  for (std::size_t i = 0; i < kPlacePizzas && i < place.childCount(); ++i) {
    Handle<Element> pizza(place.GetChild(i));
    pizza->GetComponent<Button>()->AddListener([g, pizza, placeHandle] {
      if (g) g->OnPlacePizzaTap(pizza.get(), placeHandle.get());
    });
    pizza->GetComponent<TweenPosition>()->OnComplete(WeakCall(g.get(), slice));
    MakeDragServable(*pizza, *g);
    // The spring home would otherwise take the slide's start, off the
    // board, for home: it is recorded once the first slide has ended.
    auto* home = pizza->GetComponent<ToolController>();
    home->Delayed_Position = true;
    home->Delay_Timer = kitchen::kPlaceSlideSeconds + kSlideSettle;
  }
  for (int k = 1; k <= 4; ++k)
    if (Element* line = place.FindChild(std::to_string(k))) lines.emplace_back(line->GetComponent<Image>());
}

// The ingredient buttons that only show once unlocked stand for the level
// screen's unlock elements, each with its celebration.
void UseButtonsAsUnlocks(World& world, Element& buttons, Gameplay& g) {
  struct Row {
    const char* layer;
    Handle<Element> Gameplay::*field;
  };
  const Row rows[] = {{layers::Paproni, &Gameplay::PaproniUnlock},   {layers::Olive, &Gameplay::OliveUnlock},
                      {layers::Mashroom, &Gameplay::MashroomUnlock}, {layers::Fish, &Gameplay::FishUnlock},
                      {layers::Pinapple, &Gameplay::PinappleUnlock}, {layers::Beef, &Gameplay::BeefUnlock}};
  for (const Row& row : rows) {
    Element* button = buttons.FindChild(row.layer);
    if (!button) continue;
    levelcontent::AddCelebration(world, *button);
    button->SetActive(false);
    g.*row.field = button;
  }
}

}  // namespace

void BuildKitchen(World& world, Element& screen, Gameplay& gameplay) {
  Element* kitchenRoot = screen.FindChild(levelcontent::kKitchen);
  if (!kitchenRoot) kitchenRoot = world.CreateElement(levelcontent::kKitchen, &screen);
  Element& kitchen = *kitchenRoot;
  Handle<Gameplay> g(&gameplay);

  kitchen::TableParts table = kitchen::BuildPizzaTable(world, kitchen, At(370, 635), At(370, 875));
  kitchen::OvenParts oven1 = kitchen::BuildOven(world, kitchen, "Oven1", At(760, 650));
  kitchen::OvenParts oven2 = kitchen::BuildOven(world, kitchen, "Oven2", At(1000, 650));
  Element* lock = screens::MakePicture(world, kitchen, "OvenLock", "lock", At(1000, 650), {110, 110});
  table.pizza->oven1 = oven1.animator;
  table.pizza->oven2 = oven2.animator;
  table.pizza->FirstOven = oven1.holder;
  table.pizza->SecoundOven = oven2.holder;
  table.pizza->Lockimg = lock;
  if (gameplay.market) gameplay.market->OvenLock = lock;
  WireOvenPizzas(oven1, g);
  WireOvenPizzas(oven2, g);
  MakeOvenDraggable(*oven1.baking, *oven1.holder, *oven1.bake, gameplay);
  MakeOvenDraggable(*oven2.baking, *oven2.holder, *oven2.bake, gameplay);

  table.table->GetComponent<Button>()->AddListener(WeakCall(g.get(), &Gameplay::OnPizzaTableTap, table.pizza));
  UseButtonsAsUnlocks(world, *table.buttons, gameplay);

  Element* place1 = kitchen::BuildServingPlace(world, kitchen, Gameplay::kPlace1, At(1240, 612));
  Element* place2 = kitchen::BuildServingPlace(world, kitchen, Gameplay::kPlace2, At(1460, 612));
  gameplay.Place1 = place1;
  gameplay.Place2 = place2;
  WirePlace(*place1, g, &Gameplay::Pizza1SlicingAnim, gameplay.SliceLines1);
  WirePlace(*place2, g, &Gameplay::Pizza2SlicingAnim, gameplay.SliceLines2);

  kitchen::BuildSideStations(world, kitchen, gameplay);

  Element* bin = kitchen::BuildDustbin(world, kitchen, At(1850, 915));
  bin->GetComponent<Button>()->AddListener(WeakCall(&gameplay, &Gameplay::OnDustbin));
  gameplay.DustBin = bin;
  bin->GetComponent<DustbinMarker>()->level = &gameplay;

  kitchen::TutorialTargets targets;
  targets.dough = table.buttons->FindChild(layers::Do);
  targets.cheese = table.buttons->FindChild(layers::Cheese);
  targets.leaves = table.buttons->FindChild(layers::Salad);
  targets.chicken = table.buttons->FindChild(layers::Chicken);
  targets.table = table.table;
  targets.oven = oven1.oven;
  targets.baking = oven1.baking;
  targets.ovenPizzas = oven1.holder;
  targets.place = place1;
  kitchen::TutorialParts tutorial =
      kitchen::BuildTutorial(world, kitchen, targets, levelcontent::LevelBeingBuilt() == 1);

  // The take-out hint belongs to a baked pizza in the oven: it goes when an
  // oven opens, also after the tutorial, when each bake raises it again.
  Element* takeOutHint = tutorial.hints->GetChild(kitchen::kTakeOutStep);
  for (Element* oven : {oven1.oven, oven2.oven}) oven->GetComponent<OvenDoor>()->hideOnOpen.emplace_back(takeOutHint);

  kitchen::BuildStationHints(world, kitchen);

  screen.AddComponent<KitchenLevelLink>().gameplay = g;
}

}  // namespace ovr
