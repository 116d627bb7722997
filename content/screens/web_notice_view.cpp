/*
 * Builds the banner once with its panel hidden and its message empty, then gives the WebNotice
 * component the two things it works on, while the holder that carries the component stays active.
 */
#include "content/screens/web_notice_view.h"

#include "content/screens/widgets.h"
#include "core/web_notice.h"
#include "platform/ui.h"

namespace ovr::screens {

Element* BuildWebNotice(World& world, Element& stage) {
  Element* holder = world.CreateElement(WebNotice::kElementName, &stage);
  // From the canvas centre (960, 540), the panel's offset of -400 puts its middle at y 140, so it
  // covers y 75 to 205.
  holder->setLocalPosition({kCanvasWidth / 2, kCanvasHeight / 2, 0});
  auto& canvas = holder->AddComponent<Canvas>();
  canvas.setSortingOrder(kWebNoticeSortingOrder);
  canvas.setScreenSpace(true);
  auto& notice = holder->AddComponent<WebNotice>();

  // A strip across the top, clear of the HUD's buttons at the corners.
  Element* panel = MakePicture(world, *holder, WebNotice::kPanelName, "panel_small", {0, -400, 0}, {900, 130});
  Element* message = MakeLabel(world, *panel, WebNotice::kMessageName, "", {0, 0, 0}, {820, 90}, 38, kInk);
  panel->SetActive(false);

  notice.panel.reset(panel);
  notice.message.reset(message->GetComponent<Text>());
  return holder;
}

}  // namespace ovr::screens
