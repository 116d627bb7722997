#pragma once
// An event relay: raises scene-configured calls when its element is shown,
// hidden, after its first frame, or touched by an element with a given tag,
// each after its own delay; it can also set the game time scale.
#include <string>

#include "core/notification.h"
#include "platform/collider.h"
#include "platform/component.h"
#include "platform/routine.h"

namespace ovr {

class PositionTrigger : public Component, public ITriggerHandler {
 public:
  std::string tagToTrigger = "Player";
  Notification Enable;   // each time the element is shown
  Notification Disable;  // each time the element is hidden
  Notification start;    // once, delayStart after the first frame
  float delayStart = 0;
  Notification TriggerEnter;  // delayTrigger after each contact by a tagged element
  float delayTrigger = 0;

  // A contact by `other`, told by the element's trigger collider (a
  // Collider2D marked as a trigger) when their rectangles come to overlap.
  void OnTriggerEnter(const Element& other) override;
  void OnTriggerExit(const Element& /*other*/) override {}
  void ChangeTime(float timeScale);

 protected:
  void OnEnable() override { Enable.Raise(); }
  void OnDisable() override { Disable.Raise(); }
  void Start() override;

 private:
  Routine RaiseAfter(const Notification& event, float seconds);
};

}  // namespace ovr
