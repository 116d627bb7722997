// The level-1 tutorial: a tap target over each control in step order and a
// hint plate for each step. A target passes its tap on to the control beneath
// and then moves the tutorial on with its own step index.
#include "content/level/kitchen_tutorial.h"

#include <algorithm>
#include <functional>
#include <string>

#include "content/screens/widgets.h"
#include "kitchen/pizza_table/layers.h"
#include "kitchen/screen/camera_zoom.h"
#include "kitchen/tutorial/position_trigger.h"
#include "kitchen/tutorial/sprite_button.h"
#include "kitchen/tutorial/tutorial_step.h"
#include "kitchen/tutorial/tutorial_things.h"
#include "platform/large_text_box.h"
#include "platform/log_line.h"
#include "platform/ui.h"

namespace ovr::kitchen {
namespace {

constexpr Vec2 kHintSize{330, 120};
// At large text a plate holds the longest hint of every language on two
// lines; it grows away from what it points at, so the pointer stays put. The
// ingredient buttons' hints are short and stand by the canvas's edge, where a
// wider plate would be pushed off its button: they only grow taller.
constexpr Vec2 kLargeHintSize{500, 140};
constexpr Vec2 kLargeShortHintSize{kHintSize.x, 140};
constexpr float kHintTextMargin = 50;  // the plate's rim and pointer, across
constexpr float kHintTextHeight = 70, kLargeHintTextHeight = 88;
constexpr float kHintGap = 62;       // between a control's edge and its hint's centre, above or below
constexpr float kHintSideGap = 168;  // the same beside it: the pointer's tip stops short of the control
constexpr float kHintMinX = -780;    // keeps hints on the canvas
constexpr float kHintMaxX = 780;

struct HintLook {
  const char* sprite;
  Vec3 text;  // the label's offset, clear of the pointer
};

HintLook LookFor(HintSide side) {
  switch (side) {
    case HintSide::Below:
      return {"hint_bar_up", {0, 12, 0}};
    case HintSide::Right:
      return {"hint_bar_left", {10, -2, 0}};
    case HintSide::Above:
      break;
  }
  return {"hint_bar", {0, -12, 0}};
}

// Where a plate of `hint` size stands: a larger plate than the normal one
// stands further off by its growth, so that its near edge stays put.
Vec3 HintPosition(HintSide side, Vec3 pos, Vec2 size, Vec2 hint) {
  const Vec2 grown{(hint.x - kHintSize.x) / 2, (hint.y - kHintSize.y) / 2};
  Vec3 at = pos + Vec3{0, -(size.y / 2 + kHintGap + grown.y), 0};
  switch (side) {
    case HintSide::Below:
      at = pos + Vec3{0, size.y / 2 + kHintGap + grown.y, 0};
      break;
    case HintSide::Right:
      at = pos + Vec3{size.x / 2 + kHintSideGap + grown.x, 0, 0};
      break;
    case HintSide::Above:
      break;
  }
  at.x = std::clamp(at.x, kHintMinX + grown.x, kHintMaxX - grown.x);
  return at;
}

// When play starts, the camera takes a short look at the pizza table, where
// the first steps are: in over 1.25 s, held, and back out. The view keeps to
// the canvas: 1280 x 720 over its lower left, the table, its ingredient
// buttons and the ovens. The HUD and the dialogs are screen space and stay.
constexpr Vec3 kTableView{640, 720, Camera::kRestZ};
constexpr float kTableViewSize = 360;  // half the shown height: 1.5 times closer
constexpr float kTableViewHold = 1.5f;

void AddTableZoom(World& world, Element& parent) {
  Element* e = world.CreateElement("TableZoom", &parent);
  auto& zoom = e->AddComponent<CameraZoom>();
  zoom.toPosition = kTableView;
  zoom.value = kTableViewSize;
  zoom.doZoomIn = true;
  // Game time, so the briefing holds both the zoom and the way back.
  auto& back = e->AddComponent<PositionTrigger>();
  back.delayStart = 1 / CameraZoom::kSpeed + kTableViewHold;
  back.start.Add([z = Handle<CameraZoom>(&zoom)] {
    if (z) z->ZoomOut();
  });
}

// The first shown child among the first six (a pizza in a holder or on a place).
Element* FirstShownPizza(Element* holder) {
  if (!holder) return nullptr;
  for (std::size_t i = 0; i < 6 && i < holder->childCount(); ++i)
    if (holder->GetChild(i)->activeFlag()) return holder->GetChild(i);
  return nullptr;
}

Vec3 Offset(const Element& from, const Element& to) { return to.worldPosition() - from.worldPosition(); }

struct Step {
  Element* area;  // where the target lies
  const char* hint;
  std::function<Element*()> control;  // the control a tap goes to; none: the step waits
  HintSide side = HintSide::Above;
};

}  // namespace

Element* MakeHintPlate(World& world, Element& parent, const std::string& name, const TextMessage& text, HintSide side,
                       Vec3 targetPos, Vec2 targetSize) {
  const HintLook look = LookFor(side);
  Element* hint = screens::MakePicture(world, parent, name, look.sprite,
                                       HintPosition(side, targetPos, targetSize, kHintSize), kHintSize);
  Element* label =
      screens::MakeLabel(world, *hint, "Text", text, look.text, {kHintSize.x - kHintTextMargin, kHintTextHeight}, 28);
  const Vec2 large = side == HintSide::Below ? kLargeShortHintSize : kLargeHintSize;
  AtLargeText(hint, large, HintPosition(side, targetPos, targetSize, large));
  AtLargeText(label, {large.x - kHintTextMargin, kLargeHintTextHeight});
  return hint;
}

TutorialParts BuildTutorial(World& world, Element& kitchen, const TutorialTargets& t, bool guided) {
  const Step steps[] = {
      {t.dough, N_("Tap the dough"), [d = Handle<Element>(t.dough)] { return d.get(); }, HintSide::Below},
      {t.cheese, N_("Tap the cheese"), [c = Handle<Element>(t.cheese)] { return c.get(); }, HintSide::Below},
      {t.leaves, N_("Tap the leaves"), [l = Handle<Element>(t.leaves)] { return l.get(); }, HintSide::Below},
      {t.chicken, N_("Tap the chicken"), [c = Handle<Element>(t.chicken)] { return c.get(); }, HintSide::Below},
      {t.table ? t.table->FindChild(layers::Do) : nullptr, N_("Tap the pizza to bake it"),
       [p = Handle<Element>(t.table)] { return p.get(); }},
      {t.oven, N_("Wait while it bakes"), nullptr, HintSide::Right},
      {t.oven, N_("Tap the oven to take it out"), [b = Handle<Element>(t.baking)] { return b.get(); }, HintSide::Right},
      {FirstShownPizza(t.ovenPizzas) ? FirstShownPizza(t.ovenPizzas)
                                     : (t.ovenPizzas ? t.ovenPizzas->GetChild(0) : nullptr),
       N_("Tap the pizza to slice it"), [h = Handle<Element>(t.ovenPizzas)] { return FirstShownPizza(h.get()); },
       HintSide::Right},
      {t.place ? t.place->GetChild(0) : nullptr, N_("Tap the pizza to serve it"),
       [p = Handle<Element>(t.place)] { return FirstShownPizza(p.get()); }},
  };
  static_assert(std::size(steps) > kTakeOutStep);

  TutorialParts parts;
  parts.root = world.CreateElement("Tutorial", &kitchen);
  parts.tutorial = &parts.root->AddComponent<TutorialThings>();
  parts.steps = world.CreateElement("Steps", parts.root);
  parts.hints = world.CreateElement("Hints", parts.root);
  Handle<TutorialThings> tutorial(parts.tutorial);

  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& step = steps[i];
    const int index = static_cast<int>(i);
    Vec3 pos{};
    Vec2 size{screens::kMinTapSize, screens::kMinTapSize};
    if (step.area) {
      pos = Offset(kitchen, *step.area);
      size = {std::max(step.area->size().x, size.x), std::max(step.area->size().y, size.y)};
    } else {
      LogWarning(world.log(), "Tutorial", "step " + std::to_string(i) + " has nothing to point at");
    }

    Element* target = world.CreateElement("Step" + std::to_string(i), parts.steps);
    target->setLocalPosition(pos);
    target->setSize(size);
    // The first target reacts through a sprite button, which the first
    // step takes away; the others through buttons the tutorial unlocks.
    Button& button =
        i == 0 ? static_cast<Button&>(target->AddComponent<SpriteButton>()) : target->AddComponent<Button>();
    if (step.control) {
      auto& tap = target->AddComponent<TutorialStep>();
      tap.control = step.control;
      tap.tutorial = tutorial;
      tap.index = index;
      tap.Listen(button);
    } else {
      target->SetActive(false);  // a step that waits (the bake) has nothing to tap
    }
    parts.tutorial->Buttons.emplace_back(target);

    Element* hint =
        MakeHintPlate(world, *parts.hints, "Hint" + std::to_string(i), Msg(step.hint), step.side, pos, size);
    hint->SetActive(false);
    parts.tutorial->hints.emplace_back(hint);
  }
  // Later targets overlap earlier ones (the pizza in the oven lies on the
  // oven), and a locked target still stops taps: stack them so that each
  // step's target lies above those of the steps after it. Passed targets hide.
  for (std::size_t i = 0; i < std::size(steps); ++i)
    if (Element* target = parts.tutorial->Buttons[i].get()) target->SetSiblingIndex(0);
  parts.steps->SetActive(guided);
  if (guided) AddTableZoom(world, *parts.root);
  return parts;
}

}  // namespace ovr::kitchen
