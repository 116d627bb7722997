#pragma once
// The guided first level: one tap target per step laid over the control it
// teaches, and a hint per step. Only the current step's target is usable, so
// the controls beneath are reached in order; a target that has done its step
// hides, and the kitchen plays freely once the tutorial is over.
#include <string>
#include <vector>

#include "platform/element.h"
#include "platform/translation.h"
#include "platform/world.h"

namespace ovr {

class TutorialThings;

namespace kitchen {

struct TutorialTargets {
  Element* dough = nullptr;  // the ingredient buttons
  Element* cheese = nullptr;
  Element* leaves = nullptr;
  Element* chicken = nullptr;
  Element* table = nullptr;  // "PizzaThings"
  Element* oven = nullptr;   // the first oven and its baking part and pizza holder
  Element* baking = nullptr;
  Element* ovenPizzas = nullptr;
  Element* place = nullptr;  // the first serving place
};

// The oven raises this step itself, one second after a bake on level 1.
inline constexpr int kBakeStep = 5;
// The hint of the step after the bake: take the pizza out.
inline constexpr int kTakeOutStep = 6;

struct TutorialParts {
  Element* root = nullptr;  // "Tutorial", carries TutorialThings
  TutorialThings* tutorial = nullptr;
  Element* steps = nullptr;  // "Steps": the tap targets, only shown on level 1
  Element* hints = nullptr;  // "Hints"
};

// Where a hint plate stands beside what it points at: never over the control,
// a bar or a pizza that the player needs at that moment.
enum class HintSide {
  Above,  // the pizza on the table, the serving place, the machines
  Below,  // the ingredient buttons: above them is the pizza being built
  Right,  // the oven: above it is its bake bar; beside it the locked second oven
};

// A hint plate under `parent` beside a target centred at `targetPos` (in
// `parent`'s space) of `targetSize`, its pointer towards the target; kept on
// the canvas.
Element* MakeHintPlate(World& world, Element& parent, const std::string& name, const TextMessage& text, HintSide side,
                       Vec3 targetPos, Vec2 targetSize);

// `guided`: whether the tap targets are laid out (level 1).
TutorialParts BuildTutorial(World& world, Element& kitchen, const TutorialTargets& targets, bool guided);

}  // namespace kitchen
}  // namespace ovr
