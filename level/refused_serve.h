#pragma once
// The look of an item that nobody waiting has ordered, tapped to be served:
// a short shake from side to side, or, with reduced motion, a brief warm
// tint. What the item is and where it stays do not change; at the end the
// item stands and looks as it did before.
#include <cstdint>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace ovr {

class RefusedServe : public Component {
 public:
  static constexpr float kSeconds = 0.35f;  // real time
  static constexpr float kShakePx = 10;     // design pixels each side
  static constexpr float kShakes = 3;       // full swings
  static inline const Color kTint = Color::FromHex(0xff9c8a);

  RefusedServe();
  enum class Look { Shake, Tint };
  // Starts the reaction (again from its start when one is playing).
  void Play(Look look);
  bool playing() const { return playing_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Finish();
  bool playing_ = false;
  Look look_ = Look::Shake;
  int64_t startUs_ = 0;
  float baseX_ = 0;
  std::vector<std::pair<Handle<Image>, Color>> tinted_;
};

}  // namespace ovr
