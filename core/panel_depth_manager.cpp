/*
 * Adds one offset to sprites and another to canvases, so each kind keeps its inner order; with
 * inHundreds, an offset of 3 becomes 300.
 */
#include "core/panel_depth_manager.h"

#include "platform/ui.h"

namespace ovr {

void PanelDepthManager::Start() {
  if (inHundreds) {
    SpriteRenderer_Depth_Offset *= 100;
    Canvas_Depth_Offset *= 100;
  }
  for (SpriteRenderer* s : element().ComponentsInSubtree<SpriteRenderer>(true))
    s->setSortingOrder(s->sortingOrder() + SpriteRenderer_Depth_Offset);
  for (Canvas* c : element().ComponentsInSubtree<Canvas>(true))
    c->setSortingOrder(c->sortingOrder() + Canvas_Depth_Offset);
}

}  // namespace ovr
