/*
 * Each update fits the outline to the level's current dustbin pick in size and world position, or
 * hides it when there is no level or pick.
 */
#include "level/dustbin_marker.h"

#include <cmath>

#include "level/gameplay.h"
#include "platform/element.h"

namespace ovr {

DustbinMarker::DustbinMarker() { WantUpdate(); }

void DustbinMarker::Update() {
  Element* mark = outline.get();
  if (!mark) return;
  Gameplay* gp = level.get();
  Element* pick = gp ? gp->DustbinPick() : nullptr;
  if (!pick) {
    if (mark->activeFlag()) mark->SetActive(false);
    return;
  }
  const Vec3 scale = pick->worldScale();
  const Vec3 own = mark->parent() ? mark->parent()->worldScale() : Vec3{1, 1, 1};
  // Converts world size to the parent's units: a pick 100 wide at scale 1, under a parent of scale
  // 2, gives (100 + 28) / 2 = 64.
  const Vec2 size{(pick->size().x * std::fabs(scale.x) + 2 * kMargin) / own.x,
                  (pick->size().y * std::fabs(scale.y) + 2 * kMargin) / own.y};
  if (mark->size().x != size.x || mark->size().y != size.y) mark->setSize(size);
  const Vec3 at = pick->worldPosition();
  if (mark->worldPosition().x != at.x || mark->worldPosition().y != at.y) mark->setWorldPosition(at);
  if (!mark->activeFlag()) mark->SetActive(true);
}

}  // namespace ovr
