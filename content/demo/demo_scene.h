#pragma once
// A screen to look at while the game's own screens are being built, and for
// checking the window: art, text, a button with a sound that counts taps, a
// filling bar, a radial timer, a tweened badge, coin and star icons.
//
//   Demo                    background
//   Demo/Coins              coin plate: Icon (sprite), Value (label)
//   Demo/Panel              dialog panel: Title, Stars/Star0..Star2,
//   Demo/Panel/PlayButton   button (plays "click"), Label
//   Demo/Counter            "Taps: N"
//   Demo/Bar, Demo/Bar/Fill bar that fills in kDemoFillSeconds, again on every tap
//   Demo/TimerBack, Demo/Timer  radial fill over a dim circle, in step with the bar
//   Demo/Badge              badge that pops in with a scale tween
//   Demo/Hint               the controls
#include "platform/component.h"

namespace ovr {

class World;
class Element;

inline constexpr float kDemoFillSeconds = 4.0f;

// Fills the element's image from empty to full over `seconds` of game time.
class DemoFill : public Component {
 public:
  DemoFill() { WantUpdate(); }
  float seconds = kDemoFillSeconds;
  void Restart();
  bool filling() const { return filling_; }

 protected:
  void Start() override { Restart(); }
  void Update() override;

 private:
  void Apply();
  int64_t elapsedUs_ = 0;
  bool filling_ = false;
};

void BuildDemoScene(World& world, Element& stage);

}  // namespace ovr
