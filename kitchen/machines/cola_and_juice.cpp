/*
 * Runs three kinds of machine through one shared Step, with a table row giving each its operation
 * name, delays and upgrade key. Restart empties the fill and schedules the first step; each step
 * raises the fill and schedules the next, until one finds it full, shows the product and lets the
 * chain end. The next product needs another Restart. Each named operation first checks
 * currentMachine, so a call for a different program does nothing.
 */
#include "kitchen/machines/cola_and_juice.h"

#include "core/game_manager.h"
#include "core/saved_keys.h"
#include "kitchen/level_link.h"
#include "platform/log_line.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {

// What a program's step does besides moving the fill.
enum class StepPicture : bool { Kept, Shown };
// Whether a step first drops the calls of its own name that are still pending.
enum class PendingSteps : bool { Kept, Cancelled };

// One row per program: its step operation, delays and upgrade key.
struct ColaAndJuice::Program {
  Machine machine;
  NameId step;
  float firstStep;
  float interval;
  float upgradedInterval;  // while the upgrade key is not 0
  const SavedKey* upgrade;
  StepPicture picture;  // the soup shows its progress picture on every step
  PendingSteps before;  // the leg cancels its pending steps before each step
};

ColaAndJuice::ColaAndJuice() {
  RegisterOperation(NameText(kColaMaking), [this] { ColaMaking(); });
  RegisterOperation(NameText(kPiceMaking), [this] { PiceMaking(); });
  RegisterOperation(NameText(kSoupMaking), [this] { SoupMaking(); });
}

const ColaAndJuice::Program* ColaAndJuice::CurrentProgram() const {
  static const Program kPrograms[] = {
      {Machine::Cola, kColaMaking, 0.3f, 0.3f, 0.15f, &keys::DrinkUpgrade, StepPicture::Kept, PendingSteps::Kept},
      {Machine::Leg, kPiceMaking, 0.1f, 0.3f, 0.15f, &keys::LegUpgrade, StepPicture::Kept, PendingSteps::Cancelled},
      {Machine::Soup, kSoupMaking, 0.3f, 0.3f, 0.15f, &keys::SoupUpgrade, StepPicture::Shown, PendingSteps::Kept},
  };
  for (const Program& p : kPrograms)
    if (p.machine == currentMachine) return &p;
  // A currentMachine value without a row ends here, and Restart reports it as a fault.
  return nullptr;
}

void ColaAndJuice::ShowProgress(Image& fill) {
  if (Image* b = bar.get()) b->setFillAmount(fill.fillAmount());
}

Image* ColaAndJuice::Fill() const { return InnerImage ? InnerImage->GetComponent<Image>() : nullptr; }

// Between two steps a running chain has its next call pending, and it leaves none behind when it
// finishes.
bool ColaAndJuice::Working() const { return HasPendingCall(); }

void ColaAndJuice::Restart() {
  const Program* program = CurrentProgram();
  Image* fill = Fill();
  if (!program || !fill || !Products) {
    if (!reportedFault_)
      LogError(world().log(), "Machine",
               "'" + element().Path() + "' lacks its program, its progress fill or its product; it never runs");
    reportedFault_ = true;
    return;
  }
  // Emptied before the tutorial check, so on that level too the machine shows an empty bar.
  fill->setFillAmount(0);
  ShowProgress(*fill);
  GameManager* gm = GameManager::Instance();
  if (gm && gm->currentLevel == 1) return;  // the machines do not work on the tutorial level
  CallLater(program->step, program->firstStep);
}

void ColaAndJuice::ColaMaking() {
  if (const Program* p = CurrentProgram(); p && p->machine == Machine::Cola) Step(*p);
}
void ColaAndJuice::PiceMaking() {
  if (const Program* p = CurrentProgram(); p && p->machine == Machine::Leg) Step(*p);
}
void ColaAndJuice::SoupMaking() {
  if (const Program* p = CurrentProgram(); p && p->machine == Machine::Soup) Step(*p);
}

void ColaAndJuice::Step(const Program& program) {
  if (program.before == PendingSteps::Cancelled) CancelCalls(program.step);
  Image* fill = Fill();
  if (!fill || !Products) return;  // reported by Restart
  if (BackGround) BackGround->SetActive(true);
  if (fill->fillAmount() != 1.0f) {
    if (program.picture == StepPicture::Shown) InnerImage->SetActive(true);
    fill->setFillAmount(fill->fillAmount() + kStep);
    ShowProgress(*fill);
    // Checked after the fill has been raised, so a step that comes due after the level's end still
    // adds its 0.02 and then schedules nothing.
    const LevelLink* level = LevelLink::Current();
    if (level && level->IsGameEnd()) return;  // stays part-filled
    // Read on each step, so an upgrade speeds up a run already under way. From empty to full takes
    // about 50 steps: some 15 s at 0.3 s each, or 7.5 s at 0.15 s.
    const bool upgraded = program.upgrade->Get(world().store()) != 0;
    CallLater(program.step, upgraded ? program.upgradedInterval : program.interval);
    return;
  }
  // The step that fills the bar does not show the product; the one after it does, so the full bar
  // is seen for one interval.
  Products->SetActive(true);
  fill->setFillAmount(0);
  ShowProgress(*fill);
  // Drops steps left by a second Restart during the run, which would otherwise begin a new product
  // while this one waits.
  CancelCalls(program.step);
  if (BackGround) BackGround->SetActive(false);
}

}  // namespace ovr
