/*
 * Builds the save notice: a holder with its own screen-space canvas and the SaveNotice component,
 * and under it a banner that starts hidden. A tap on the banner calls Hide.
 */
#include "content/screens/save_notice_view.h"

#include "content/screens/widgets.h"
#include "core/save_notice.h"
#include "platform/ui.h"

namespace ovr::screens {

Element* BuildSaveNotice(World& world, Element& stage) {
  Element* holder = world.CreateElement(SaveNotice::kElementName, &stage);
  holder->setLocalPosition({kCanvasWidth / 2, kCanvasHeight / 2, 0});
  auto& canvas = holder->AddComponent<Canvas>();
  canvas.setSortingOrder(kSaveNoticeSortingOrder);
  canvas.setScreenSpace(true);
  auto& notice = holder->AddComponent<SaveNotice>();

  // A banner across the top, clear of the HUD's buttons at the corners.
  Element* panel = MakePicture(world, *holder, SaveNotice::kPanelName, "panel_small", {0, -400, 0}, {1240, 210});
  panel->GetComponent<Image>()->setRaycastTarget(true);
  panel->AddComponent<Button>().AddListener([&notice] { notice.Hide(); });
  Element* message = MakeLabel(world, *panel, SaveNotice::kMessageName, "", {0, 0, 0}, {1120, 150}, 38, kInk);
  // Hides the banner alone; the holder with the component stays active, so the notice can still be
  // brought up later.
  panel->SetActive(false);

  notice.panel.reset(panel);
  notice.message.reset(message->GetComponent<Text>());
  return holder;
}

}  // namespace ovr::screens
