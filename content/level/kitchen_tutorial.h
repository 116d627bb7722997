#pragma once
// The guided first level: one tap target per step laid over the control it
// teaches, and a hint per step. Only the current step's target is usable, so
// the controls beneath are reached in order; a target that has done its step
// hides, and the kitchen plays freely once the tutorial is over.
#include <vector>

#include "platform/element.h"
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

// `guided`: whether the tap targets are laid out (level 1).
TutorialParts BuildTutorial(World& world, Element& kitchen, const TutorialTargets& targets, bool guided);

}  // namespace kitchen
}  // namespace ovr
