/*
 * Moves values along a timeline counted in whole microseconds. Update adds each frame's time in
 * the current direction (1 forward, -1 backwards, 0 stopped), ApplyAt turns the position into an
 * eased fraction, and the derived Apply puts that on the element. Starting and stopping go through
 * SetDirection, which also keeps the world's count of animating tweens right. Reduced motion
 * changes only what Apply shows: the timeline still runs, so the end handlers are called at the
 * same time.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/setting_keys.h"
#include "platform/world.h"

namespace ovr {

float ApplyEase(Ease e, float t) {
  t = Clamp01(t);
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InOutSine:
      return 0.5f - 0.5f * std::cos(t * 3.14159265f);
    // Goes past 1 before it settles: t = 0.5 gives about 1.09.
    case Ease::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::OutBounce: {
      const float n1 = 7.5625f, d1 = 2.75f;
      if (t < 1 / d1) return n1 * t * t;
      if (t < 2 / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
      }
      if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
      }
      // The last of four parabolas, each shifted to its own lowest point; at t = 1 it gives
      // 0.015625 + 0.984375 = 1.
      t -= 2.625f / d1;
      return n1 * t * t + 0.984375f;
    }
  }
  return t;
}

int64_t Tween::durationUs() const { return std::max<int64_t>(0, SecondsToMicros(duration)); }

float Tween::progress() const {
  int64_t d = durationUs();
  return d == 0 ? (elapsedUs_ > 0 ? 1.0f : 0.0f) : static_cast<float>(elapsedUs_) / static_cast<float>(d);
}

void Tween::ApplyAt(int64_t us) {
  elapsedUs_ = std::clamp<int64_t>(us, 0, std::max<int64_t>(durationUs(), 0));
  int64_t d = durationUs();
  // A zero duration has no fraction to compute, so the direction picks the end: 0 when going
  // backwards, else 1.
  float t = d == 0 ? (elapsedUs_ >= d && direction_ >= 0 ? 1.0f : 0.0f) : static_cast<float>(elapsedUs_) / d;
  Apply(ApplyEase(ease, t));
}

void Tween::SetDirection(int d) {
  direction_ = d;
  SetUpdateIdle(d == 0);  // a stopped tween's Update does nothing
  // counted_ records whether this tween is in the world's count, so repeated calls with the same
  // direction add it only once.
  bool want = d != 0 && isLive();
  if (want != counted_) {
    counted_ = want;
    world().AddAnimating(want ? 1 : -1);
  }
}

void Tween::Restart() {
  delayLeftUs_ = SecondsToMicros(delay);
  elapsedUs_ = 0;
  Apply(ApplyEase(ease, 0));
  SetDirection(1);
}

void Tween::PlayForward() {
  // Already at the end: it stops without calling onComplete_. A zero duration is let through, so
  // that the next Update can finish it and call the handlers.
  if (elapsedUs_ >= durationUs() && durationUs() > 0) return SetDirection(0);
  SetDirection(1);
}

void Tween::PlayBackwards() {
  if (elapsedUs_ <= 0) return SetDirection(0);
  SetDirection(-1);
}

void Tween::Rewind() {
  // Stopped before Apply because Stilled reads the direction: at 0 it lets the start value through
  // even under reduced motion. No handlers are called.
  SetDirection(0);
  elapsedUs_ = 0;
  Apply(ApplyEase(ease, 0));
}

void Tween::Complete() {
  SetDirection(0);
  elapsedUs_ = durationUs();
  Apply(ApplyEase(ease, 1));
}

void Tween::Pause() { SetDirection(0); }

namespace {
bool ReducedMotion(const Component& tween) {
  return tween.world().settings().Get(setting::kReduceMotion) == setting::kOn;
}

// Under reduced motion a moving tween stands at the end it is going to.
float Stilled(const Component& tween, int going, float eased) {
  if (going == 0 || !ReducedMotion(tween)) return eased;
  return going > 0 ? 1.0f : 0.0f;
}
}  // namespace

void TweenPosition::Apply(float eased) {
  if (!ReducedMotion(*this)) {
    // Undoes a fade cut short by turning reduced motion off; an opacity this tween did not set is
    // left alone.
    if (faded_) element().setAlpha(1);
    faded_ = false;
    return element().setLocalPosition(Lerp(from, to, eased));
  }
  // A fade in place: between the ends the element stands at the place it is
  // shown (`to` when fading in, `from` when fading out), its opacity following
  // the timeline; at either end it is where the slide would leave it, opaque.
  const float t = progress();
  const bool between = t > 0 && t < 1;
  const bool shownAtTo = reducedMotion == ReducedMotionLook::FadeIn;
  const bool atTo = t >= 1 || (between && shownAtTo);
  element().setLocalPosition(atTo ? to : from);
  element().setAlpha(between ? (shownAtTo ? t : 1 - t) : 1.0f);
  faded_ = between;
}

void TweenScale::Apply(float eased) { element().setLocalScale(Lerp(from, to, Stilled(*this, direction(), eased))); }

void Tween::Start() {
  if (autoPlay) Restart();
}

void Tween::OnEnable() {
  // OnDisable leaves direction_ as it was, so setting it again puts the tween back in the count
  // and it goes on from where it stood.
  if (direction_ != 0) SetDirection(direction_);
}

void Tween::OnDisable() {
  if (counted_) {
    counted_ = false;
    world().AddAnimating(-1);
  }
}

void Tween::Update() {
  if (direction_ == 0) return;
  int64_t step = useRealTime ? time().realDeltaMicros() : time().gameDeltaMicros();
  if (delayLeftUs_ > 0) {
    int64_t used = std::min(step, delayLeftUs_);
    delayLeftUs_ -= used;
    // Time left over from the delay goes into the timeline: with 10 ms of delay left, a 16 ms step
    // moves it by 6 ms.
    step -= used;
    if (step <= 0) return;
  }
  int64_t d = durationUs();
  int64_t next = elapsedUs_ + direction_ * step;
  bool ended = direction_ > 0 ? next >= d : next <= 0;
  // Must come before SetDirection(0), since Apply and the zero-duration case still need the
  // direction of travel.
  ApplyAt(next);
  if (!ended) return;
  int dir = direction_;
  SetDirection(0);
  // The tween is already stopped, so a handler may start it again. The loop runs over a copy,
  // which a handler's change to the list cannot disturb.
  auto handlers = dir > 0 ? onComplete_ : onRewound_;
  for (auto& h : handlers) h();
}

}  // namespace ovr
