/*
 * Creates a row of hidden ingredient pictures, each with a hidden celebration burst, and later
 * destroys those that were superseded. One table ties each element's name and sprite to a Gameplay
 * handle, and both passes walk it. BuildUnlocks must come first, then whatever repoints the
 * handles, then DropReplacedUnlocks, which finds replacements by comparing handles with the row's
 * children.
 */
#include "content/level/unlocks.h"

#include "content/screens/widgets.h"
#include "level/gameplay.h"
#include "level/pop_reactions.h"
#include "platform/tween.h"

namespace ovr::levelcontent {
namespace {

struct UnlockSlot {
  const char* name;
  const char* sprite;
  Handle<Element> Gameplay::*field;
};

const UnlockSlot kSlots[6] = {
    {"PaproniUnlock", "ing_Paproni", &Gameplay::PaproniUnlock},    {"OliveUnlock", "ing_Olive", &Gameplay::OliveUnlock},
    {"MashroomUnlock", "ing_Mashroom", &Gameplay::MashroomUnlock}, {"FishUnlock", "ing_Fish", &Gameplay::FishUnlock},
    {"PinappleUnlock", "ing_Pinapple", &Gameplay::PinappleUnlock}, {"BeefUnlock", "ing_Beef", &Gameplay::BeefUnlock},
};

}  // namespace

Element* AddCelebration(World& world, Element& unlockElement) {
  Element* burst =
      screens::MakePicture(world, unlockElement, Gameplay::kCelebration, "celebration_burst", {}, {260, 260});
  // The 260-unit burst grows from 78 to 338 units across. Celebration watches this tween, so the
  // tween has to be added first.
  auto& pop = burst->AddComponent<TweenScale>();
  pop.from = {0.3f, 0.3f, 1};
  pop.to = {1.3f, 1.3f, 1};
  pop.duration = 0.9f;
  pop.ease = Ease::OutQuad;
  pop.autoPlay = true;
  burst->AddComponent<Celebration>().Watch(pop);
  burst->SetActive(false);
  return burst;
}

Element* BuildUnlocks(World& world, Element& parent, Gameplay& gameplay) {
  Element* row = world.CreateElement("Unlocks", &parent);
  row->setLocalPosition({560, 470, 0});
  for (int i = 0; i < 6; ++i) {
    // Centres run from -275 to 275 in steps of 110, leaving 10 between pictures.
    Element* e = screens::MakePicture(world, *row, kSlots[i].name, kSlots[i].sprite,
                                      {static_cast<float>(i - 2.5f) * 110, 0, 0}, {100, 100});
    AddCelebration(world, *e);
    e->SetActive(false);
    gameplay.*kSlots[i].field = e;
  }
  return row;
}

void DropReplacedUnlocks(World& world, Element& unlocks, Gameplay& gameplay) {
  for (const UnlockSlot& slot : kSlots) {
    Element* mine = unlocks.FindChild(slot.name);
    // An emptied handle also differs from the row's element, so that element is destroyed too.
    if (mine && (gameplay.*slot.field).get() != mine) world.Destroy(mine);
  }
}

}  // namespace ovr::levelcontent
