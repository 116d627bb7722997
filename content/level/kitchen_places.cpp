// A serving place: the board, the six pizzas that can be put on it and the
// four slice lines its slicing clip draws.
#include <string>

#include "content/level/kitchen_parts.h"
#include "content/screens/widgets.h"
#include "kitchen/my_recipe.h"
#include "kitchen/recipes.h"
#include "platform/tween.h"

namespace ovr::kitchen {
namespace {

constexpr Vec2 kBoardSize{230, 177};  // 260 x 200 art
constexpr Vec2 kPizzaSize{160, 160};
constexpr Vec3 kPizzaPos{0, -6, 0};
constexpr Vec2 kLineSize{150, 7};
// Four full-width lines through the pizza's centre, 45 degrees apart, mark eight slices.
constexpr float kLineAngles[4] = {0, 45, 90, 135};
constexpr std::size_t kPizzaCount = 6;

// Cuts the last five characters, so a recipe name must end in "Pizza": "XPizza" would give
// "pizza_X_baked".
std::string PizzaSprite(std::string_view recipe) {
  std::string topping(recipe.substr(0, recipe.size() - std::string_view("Pizza").size()));
  return "pizza_" + topping + "_baked";
}

// Looks only at the first six children, which are the pizzas; the slice lines after them stay
// active and would otherwise count.
bool HoldsPizza(const Element& place) {
  for (std::size_t i = 0; i < kPizzaCount && i < place.childCount(); ++i)
    if (place.GetChild(i)->activeFlag()) return true;
  return false;
}

// Draws the lines one after another over the clip; an emptied place (served
// or thrown away mid-clip) keeps its lines empty.
void DrawSlices(Element& place, float t) {
  const bool hasPizza = HoldsPizza(place);
  for (int k = 0; k < 4; ++k) {
    Element* line = place.FindChild(std::to_string(k + 1));
    Image* img = line ? line->GetComponent<Image>() : nullptr;
    if (!img) continue;
    // Each line has a quarter of the clip, 0.2 of its 0.8 seconds. At t = 0.6 the four values are
    // 2.4, 1.4, 0.4 and -0.6: two lines past full, the third under way, the last not begun.
    img->setFillAmount(hasPizza ? (t - 0.25f * k) / 0.25f : 0.0f);
  }
}

}  // namespace

Element* BuildServingPlace(World& world, Element& parent, const std::string& name, Vec3 pos) {
  Element* place = screens::MakePicture(world, parent, name, "serving_place", pos, kBoardSize);
  // The pizzas must be added before the lines, since HoldsPizza and WirePlace find them by child
  // index.
  for (std::string_view recipe : recipes::kPizzas) {
    Element* pizza =
        screens::MakePicture(world, *place, std::string(recipe), PizzaSprite(recipe), kPizzaPos, kPizzaSize);
    pizza->GetComponent<Image>()->setRaycastTarget(true);
    pizza->AddComponent<MyRecipe>().myRecipe = std::string(recipe);
    auto& grow = pizza->AddComponent<TweenScale>();
    grow.from = {0.6f, 0.6f, 1};
    grow.to = Vec3::one();
    grow.duration = kPlaceSlideSeconds;
    auto& slide = pizza->AddComponent<TweenPosition>();
    // Starts up and to the left, at {-80, -46}. WirePlace hangs the slicing on this tween's
    // completion.
    slide.from = kPizzaPos + Vec3{-80, -40, 0};
    slide.to = kPizzaPos;
    slide.duration = kPlaceSlideSeconds;
    // Gets its listener in WirePlace, which expects the button on each pizza.
    pizza->AddComponent<Button>();
    pizza->SetActive(false);
  }
  for (int k = 0; k < 4; ++k) {
    Element* line = screens::MakePicture(world, *place, std::to_string(k + 1), "slice_line", kPizzaPos, kLineSize);
    line->setRotation(kLineAngles[k]);
    auto* img = line->GetComponent<Image>();
    img->setFillMethod(FillMethod::Horizontal);
    // The lines are never hidden, so the zero fill keeps them unseen until the clip runs.
    img->setFillAmount(0);
  }
  place->AddComponent<Animation>().AddClip(kSlicingClip, AnimationClip{kSlicingSeconds, &DrawSlices});
  return place;
}

}  // namespace ovr::kitchen
