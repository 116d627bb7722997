// An oven: its body shows the door open or closed, the pizza holder keeps
// the six pizza elements, and the baking part (hidden while the oven is open)
// carries the bake, its tap and the bar.
#include <string>

#include "content/level/kitchen_parts.h"
#include "content/screens/widgets.h"
#include "kitchen/cooking_bar.h"
#include "kitchen/my_recipe.h"
#include "kitchen/oven/oven_door.h"
#include "kitchen/oven/pizza_in_oven.h"
#include "kitchen/recipes.h"
#include "platform/tween.h"
#include "platform/weak_call.h"

namespace ovr::kitchen {
namespace {

constexpr Vec2 kOvenSize{220, 235};  // 300 x 320 art
constexpr Vec3 kMouth{0, 30, 0};     // where the pizza sits, in the oven's window
constexpr Vec2 kPizzaSize{140, 140};
constexpr Vec3 kBarPos{0, -140, 0};
constexpr Vec2 kBarSize{200, 26};
constexpr const char* kOpenSprite = "oven_open";
constexpr const char* kClosedSprite = "oven_closed";

Element* BuildOvenPizza(World& world, Element& holder, std::string_view recipe) {
  const std::string name(recipe);
  Element* pizza = screens::MakePicture(world, holder, name, "", kMouth, kPizzaSize);
  pizza->GetComponent<Image>()->setRaycastTarget(true);
  pizza->AddComponent<MyRecipe>().myRecipe = name;
  auto& slide = pizza->AddComponent<TweenPosition>();
  slide.from = kMouth + Vec3{0, 60, 0};
  slide.to = kMouth;
  slide.duration = 0.3f;
  auto& grow = pizza->AddComponent<TweenScale>();
  grow.from = {0.7f, 0.7f, 1};
  grow.to = Vec3::one();
  grow.duration = 0.3f;
  pizza->AddComponent<Button>().setEnabled(false);
  // The steam of a freshly baked pizza, gone once it leaves the oven.
  static_assert(PizzaInOven::kSteamChild == 0, "the steam is the pizza's first child");
  Element* steam = screens::MakePicture(world, *pizza, "Steam", "smoke", {0, -70, 0}, {90, 90});
  steam->SetActive(false);
  pizza->SetActive(false);
  return pizza;
}

}  // namespace

OvenParts BuildOven(World& world, Element& parent, const std::string& name, Vec3 pos) {
  OvenParts parts;
  Element* oven = screens::MakePicture(world, parent, name, kOpenSprite, pos, kOvenSize);
  auto& animator = oven->AddComponent<Animator>();
  animator.DeclareBool(OvenDoor::kOpen, true);
  animator.DeclareBool(OvenDoor::kCanOpen, false);
  parts.oven = oven;
  parts.animator = &animator;

  Element* holder = world.CreateElement("Pizzas", oven);
  for (std::string_view recipe : recipes::kPizzas) BuildOvenPizza(world, *holder, recipe);
  parts.holder = holder;

  // The baking part covers the oven, so once baked a tap anywhere on it counts.
  // Hidden before its bake is attached: each showing starts a bake.
  Element* baking = world.CreateElement("Baking", oven);
  baking->SetActive(false);
  baking->setSize(kOvenSize);
  baking->AddComponent<Button>().setEnabled(false);
  auto& bake = baking->AddComponent<PizzaInOven>();
  bake.rawSprite = "pizza_*_raw";
  bake.cookSprite = "pizza_*_baked";
  bake.burnedSprite = "pizza_*_burnt";
  for (std::size_t i = 0; i < holder->childCount(); ++i) bake.Pizza.emplace_back(holder->GetChild(i));
  baking->GetComponent<Button>()->AddListener(WeakCall(&bake, &PizzaInOven::OnClickPiza));
  Element* barBg = screens::MakePicture(world, *baking, cooking_bar::kFrame, "oven_bar_frame", kBarPos, kBarSize);
  Element* bar = screens::MakePicture(world, *barBg, cooking_bar::kFill, "oven_bar_fill", {}, kBarSize);
  auto* fill = bar->GetComponent<Image>();
  fill->setFillMethod(FillMethod::Horizontal);
  fill->setFillAmount(0);
  parts.baking = baking;
  parts.bake = &bake;

  auto& door = oven->AddComponent<OvenDoor>();
  door.openSprite = kOpenSprite;
  door.closedSprite = kClosedSprite;
  door.baking = baking;
  door.bake = &bake;
  door.Watch(animator);
  return parts;
}

}  // namespace ovr::kitchen
