/*
 * Plays a short reaction on an element and then puts back what it changed. Play records the start
 * time, the resting x and, for a tint, the images' colors; Update derives each frame from the
 * elapsed real time; Finish restores the recorded values. Updates are idle except between Play and
 * Finish, and disabling the component finishes a running reaction early.
 */
#include "level/refused_serve.h"

#include <cmath>
#include <numbers>

#include "platform/element.h"
#include "platform/world.h"

namespace ovr {
namespace {

void CollectImages(Element& e, std::vector<std::pair<Handle<Image>, Color>>& out) {
  if (Image* im = e.GetComponent<Image>()) out.emplace_back(Handle<Image>(im), im->color());
  for (std::size_t i = 0; i < e.childCount(); ++i)
    if (Element* c = e.GetChild(i); c && c->activeFlag()) CollectImages(*c, out);
}

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

}  // namespace

RefusedServe::RefusedServe() {
  WantUpdate();
  SetUpdateIdle(true);  // until it plays
}

void RefusedServe::Play(Look look) {
  // Restores the element first, so a replay in mid-swing doesn't record a displaced x or a tinted
  // color as the original.
  if (playing_) Finish();
  playing_ = true;
  look_ = look;
  startUs_ = world().clock().realMicros();
  baseX_ = element().localPosition().x;
  tinted_.clear();
  if (look == Look::Tint) CollectImages(element(), tinted_);
  SetUpdateIdle(false);
}

void RefusedServe::Update() {
  if (!playing_) return;
  const float t = static_cast<float>(world().clock().realMicros() - startUs_) / 1e6f / kSeconds;
  if (t >= 1) return Finish();
  if (look_ == Look::Shake) {
    Vec3 p = element().localPosition();
    // The swing fades out linearly: at t = 1/12 the sine peaks at 1 and the offset is 10 * 11/12,
    // about 9.2 pixels.
    p.x = baseX_ + kShakePx * (1 - t) * std::sin(2 * std::numbers::pi_v<float> * kShakes * t);
    element().setLocalPosition(p);
  } else {
    const float strength = std::sin(std::numbers::pi_v<float> * t);  // in and out again
    for (auto& [image, original] : tinted_)
      if (Image* im = image.get()) im->setColor(Mix(original, kTint, strength));
  }
}

void RefusedServe::OnDisable() {
  if (playing_) Finish();
}

void RefusedServe::Finish() {
  playing_ = false;
  if (look_ == Look::Shake) {
    Vec3 p = element().localPosition();
    p.x = baseX_;
    element().setLocalPosition(p);
  }
  for (auto& [image, original] : tinted_)
    if (Image* im = image.get()) im->setColor(original);
  tinted_.clear();
  SetUpdateIdle(true);
}

}  // namespace ovr
