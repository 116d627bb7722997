#pragma once
// A supply drawer of the burger station. The patty drawer puts a raw patty
// on the first free burner place (while fewer patties than usable places
// are on the grill); the bun and bread drawers put a bun (bottom, then top)
// or a slice of bread on the first free unlocked tray. Before its first
// frame the drawer unlocks the usable burner places or trays.
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace ovr {

class PattyInDraw : public Component {
 public:
  // Patty drawer: the patty element of each burner place; bun or bread
  // drawer: the trays. Scene data, in place order.
  std::vector<Handle<Element>> PattyPlaceOnGrill;
  // Lock pictures in place order; the first usable ones are hidden.
  std::vector<Handle<Element>> Locks;
  bool IsPatty = false;
  bool Isbun = false;                   // bun (true) or bread (false) when not the patty drawer
  bool IsCheckForUnlockPlates = false;  // this drawer's Locks are the trays' locks

  void OnClick();

 protected:
  void Start() override;

 private:
  void PutPattyOnGrill();
  void PutOnTray();
};

}  // namespace ovr
