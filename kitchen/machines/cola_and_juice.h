#pragma once
// A production machine (drink, chicken leg or soup). Restarted, it empties
// its progress picture and, except on the tutorial level, steps it up by
// 0.02 on a chain of named delayed calls; once full it shows its product and
// waits until serving takes it and restarts it. It stops part-filled once
// the level has ended. A machine without a product is a configuration fault:
// it is reported once and never runs.
#include "platform/component.h"
#include "platform/names.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace ovr {

enum class Machine : int { Cola = 0, Leg = 1, Soup = 2 };

class ColaAndJuice : public Component {
 public:
  ColaAndJuice();

  Machine currentMachine = Machine::Cola;
  Handle<Element> InnerImage;  // carries the progress fill image, 0 empty to 1 done
  Handle<Element> Products;    // the finished product: the servable item
  Handle<Element> BackGround;  // shown while the machine works
  Handle<Image> bar;           // optional: a bar showing the same progress as InnerImage

  // The start-up steps: also what serving calls once the product is taken.
  void Restart();
  void ColaMaking();
  void PiceMaking();
  void SoupMaking();

  // True while a step is pending.
  bool Working() const;

  static inline const NameId kColaMaking = InternName("ColaMaking");
  static inline const NameId kPiceMaking = InternName("PiceMaking");
  static inline const NameId kSoupMaking = InternName("SoupMaking");
  static constexpr float kStep = 0.02f;
  // The machines' bar, under the machine.
  static constexpr const char* kBar = "Bar";

 protected:
  void Start() override { Restart(); }

 private:
  void ShowProgress(Image& fill);
  struct Program;
  const Program* CurrentProgram() const;
  void Step(const Program& program);
  Image* Fill() const;

  bool reportedFault_ = false;
};

}  // namespace ovr
