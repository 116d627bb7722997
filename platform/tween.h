#pragma once
// Position and scale tweens: from, to, duration, easing; restart from the
// beginning, play forward, play in reverse; on game or real time.
#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace ovr {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, OutBounce, InOutSine };
float ApplyEase(Ease e, float t);

class Tween : public Component {
 public:
  Tween() {
    WantUpdate();
    SetUpdateIdle(true);  // until it plays
  }

  float duration = 0.5f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  bool useRealTime = false;  // unscaled time: plays on while the game is paused
  bool autoPlay = false;     // plays forward from the start when first shown

  // Back to the start value, then playing forward.
  void Restart();
  // Towards `to` from where it stands / towards `from`.
  void PlayForward();
  void PlayBackwards();
  // Jump to the start or end without playing.
  void Rewind();
  void Complete();
  void Pause();

  bool isPlaying() const { return direction_ != 0; }
  int direction() const { return direction_; }  // +1 forward, -1 backward, 0 stopped
  // Position on the timeline, 0 (start) to 1 (end), before easing.
  float progress() const;

  void OnComplete(std::function<void()> fn) { onComplete_.push_back(std::move(fn)); }
  void OnRewound(std::function<void()> fn) { onRewound_.push_back(std::move(fn)); }

 protected:
  virtual void Apply(float eased) = 0;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnEnable() override;

 private:
  void SetDirection(int d);
  void ApplyAt(int64_t us);
  int64_t durationUs() const;
  int64_t elapsedUs_ = 0;  // 0..duration
  int64_t delayLeftUs_ = 0;
  int direction_ = 0;  // +1 forward, -1 backward, 0 stopped
  bool counted_ = false;
  std::vector<std::function<void()>> onComplete_, onRewound_;
};

// How a position tween looks with the setting reduce_motion on: it does not
// slide but fades where the element is shown, over the tween's own time, so
// its end comes exactly when the slide's would have.
enum class ReducedMotionLook {
  FadeIn,   // shown at `to`: fades in going forward, out going back (a panel, an arrival)
  FadeOut,  // shown at `from`: fades out going forward (a departure)
};

class TweenPosition : public Tween {
 public:
  Vec3 from{}, to{};
  ReducedMotionLook reducedMotion = ReducedMotionLook::FadeIn;

 protected:
  void Apply(float eased) override;

 private:
  bool faded_ = false;  // this tween left the element part transparent
};

// With reduce_motion on, a scale tween does not move: the element stands at
// the scale the tween is going to from its first frame (no pop of the
// celebration stars), while the tween keeps its time.
class TweenScale : public Tween {
 public:
  Vec3 from = Vec3::one(), to = Vec3::one();

 protected:
  void Apply(float eased) override;
};

}  // namespace ovr
