/*
 * Builds the quit question: a dialog that grows into place over a backdrop, with two buttons that
 * pass the answer to the ExitPanel component on the root.
 */
#include "content/screens/exit_panel_screen.h"

#include "content/screens/widgets.h"
#include "core/exit_panel.h"
#include "platform/key_target.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace ovr::screens {

Element* BuildExitPanel(World& world, Element& parent) {
  Element* root = MakeScreenRoot(world, parent, "ExitPanel");
  auto& panel = root->AddComponent<ExitPanel>();

  MakeBackdrop(world, *root, "BlackBG");

  Element* dialog = MakePicture(world, *root, "Dialog", "panel_small", {0, 0, 0}, {960, 600});
  auto& open = dialog->AddComponent<TweenScale>();
  open.from = {0.8f, 0.8f, 1};
  open.to = Vec3::one();
  open.duration = 0.25f;
  open.ease = Ease::OutBack;
  open.useRealTime = true;
  open.autoPlay = true;
  // Set to the tween's first scale here, so the dialog is not at full size before the tween first
  // runs.
  dialog->setLocalScale(open.from);

  MakeLabel(world, *dialog, "Message", Msg("Quit the game?"), {0, -110, 0}, {900, 120}, 72);
  // The captured panel belongs to root, the ancestor of both buttons.
  MakeButton(world, *dialog, "Yes", "button_red", Msg("Yes"), {-200, 130, 0}, {320, 140}, [&panel] { panel.OnYes(); });
  MakeButton(world, *dialog, "No", "button_green", Msg("No"), {200, 130, 0}, {320, 140}, [&panel] {
    panel.OnNo();
  })->AddComponent<FocusFirst>();
  return root;
}

}  // namespace ovr::screens
