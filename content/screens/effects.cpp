/*
 * Builds two star effects from one recipe: a hidden root that links to its prefab, with a ring of
 * star pictures around it. The two public builders differ in count, radius, star size and
 * placement, and each passes itself as the prefab.
 */
#include "content/screens/effects.h"

#include <cmath>
#include <string>

#include "content/screens/widgets.h"
#include "core/prefab_link.h"
#include "platform/tween.h"

namespace ovr::screens {

namespace {

void AddPop(Element& e, float seconds) {
  auto& pop = e.AddComponent<TweenScale>();
  pop.from = {0.2f, 0.2f, 1};
  pop.to = Vec3::one();
  pop.duration = seconds;
  pop.ease = Ease::OutBack;
  pop.autoPlay = true;
  // Puts the star at the tween's starting scale at once, so it does not stand at full size before
  // the first step.
  e.setLocalScale(pop.from);
}

Element* StarRing(World& world, Element& parent, const std::string& name, int stars, float radius, float starSize,
                  const Prefab& self) {
  Element* root = world.CreateElement(name, &parent);
  root->SetActive(false);
  root->AddComponent<PrefabLink>().prefab = self;
  for (int i = 0; i < stars; ++i) {
    // Spreads the stars evenly over a full turn. With 6 stars at radius 140, index 1 sits at 60
    // degrees, about (70, 121).
    const float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(stars);
    Element* star = MakePicture(world, *root, "Star" + std::to_string(i + 1), "star_full",
                                {radius * std::cos(angle), radius * std::sin(angle), 0}, {starSize, starSize});
    AddPop(*star, 0.5f);
  }
  return root;
}

}  // namespace

Element* BuildAppreciationEffect(World& world, Element& parent) {
  return StarRing(world, parent, "Appreciation", 6, 140, 96, BuildAppreciationEffect);
}

Element* BuildLevelCompletedEffect(World& world, Element& parent) {
  Element* root = StarRing(world, parent, "LevelCompleted", 10, 300, 80, BuildLevelCompletedEffect);
  root->setLocalPosition({0, -260, 0});
  return root;
}

}  // namespace ovr::screens
