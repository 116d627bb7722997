#pragma once
// Connects the kitchen stations to the level screen they sit on: registered
// as the current level link while the screen lives.
#include "kitchen/level_link.h"
#include "level/gameplay.h"
#include "platform/component.h"
#include "platform/object.h"

namespace ovr {

class KitchenLevelLink final : public Component, public LevelLink {
 public:
  Handle<Gameplay> gameplay;

  ~KitchenLevelLink() override { LevelLink::Unregister(this); }

  void ForgetFirstItem() override {
    if (Gameplay* g = gameplay.get()) g->ForgetFirstItem();
  }
  void Dustbinwait(Element* item, float delay) override {
    if (Gameplay* g = gameplay.get()) g->Dustbinwait(item, delay);
  }
  void Dustbin() override {
    if (Gameplay* g = gameplay.get()) g->Dustbin();
  }
  bool IsGameEnd() const override {
    const Gameplay* g = gameplay.get();
    return g && g->IsGameEnd;
  }

 protected:
  void Awake() override { LevelLink::Register(this); }
  void OnDestroy() override { LevelLink::Unregister(this); }
};

}  // namespace ovr
