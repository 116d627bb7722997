#pragma once
// Serving by dragging. An item that carries this (with a UIDragObject and a
// ToolController) can be let go over a customer's window, where it is offered
// exactly as a tap on it offers it (the oldest customer whose order needs it
// takes it, whichever window it was dropped on); over the dustbin, where it
// goes as a tap on it and then on the dustbin would send it (a tap offers it
// first, so an item some order needs is served rather than wasted); or
// anywhere else, where it springs back home.
#include "kitchen/input/tool_controller.h"
#include "platform/component.h"
#include "platform/input.h"

namespace ovr {

class Gameplay;
class PizzaInOven;

// Where a drag let go at screen point `point` lands.
enum class Drop { Nowhere, Window, Dustbin };
Drop DropAt(const Gameplay& gameplay, Vec2 point);

class ServeByDrag : public Component, public IDragHandler {
 public:
  ServeByDrag() { WantUpdate(); }

  Handle<Gameplay> gameplay;

  void OnBeginDrag(Vec2 point) override;
  void OnDrag(Vec2 /*point*/) override {}
  void OnEndDrag(Vec2 point) override;

 protected:
  void Update() override;

 private:
  bool TapItem();  // what a tap on the item does; false when it can't be tapped
  bool dragging_ = false;
  Handle<ToolController> tool_;
};

}  // namespace ovr

namespace ovr {

// On an oven's baking part (which covers the oven and takes its taps): a burnt
// pizza is dragged out, moving the oven's pizza picture, and let go over the
// dustbin it is thrown away as a tap on the oven throws it; anywhere else it
// springs back. Only a burnt pizza can be dragged out this way.
class BurntPizzaDrag : public Component, public IDragHandler {
 public:
  Handle<Gameplay> gameplay;
  Handle<PizzaInOven> bake;

  void OnBeginDrag(Vec2 point) override;
  void OnDrag(Vec2 point) override;
  void OnEndDrag(Vec2 point) override;

 private:
  Handle<Element> pizza_;  // the burnt pizza being dragged
};

}  // namespace ovr
