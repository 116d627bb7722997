#pragma once
// Placeholder splash scene (build index 0): the title over the cafe backdrop
// for a moment of real time, then the screens' scene.
#include "platform/component.h"
#include "platform/element.h"
#include "platform/routine.h"
#include "platform/world.h"

namespace ovr::screens {

inline constexpr int kSplashSceneIndex = 0;
inline constexpr double kSplashSeconds = 2.0;

class SplashPlaceholder : public Component {
 public:
  int nextScene = 1;

 protected:
  void Start() override;

 private:
  Routine LoadNextScene();
};

void BuildSplashScene(World& world, Element& stage);

}  // namespace ovr::screens
