#pragma once
// First-time hints of the side stations: the first time a station shows on
// a level, a plate beside it says how it works. One plate at a time, in list
// order; any tap takes it away for good (its saved key set to 1) and still
// does what it would have done, since the plate takes no taps itself. Game
// time runs on while a plate shows; none comes up while it stands still.
#include <cstdint>
#include <vector>

#include "core/saved_keys.h"
#include "platform/component.h"
#include "platform/element.h"

namespace ovr {

class StationHints : public Component {
 public:
  struct Hint {
    Handle<Element> station;  // its showing makes the hint due
    Handle<Element> plate;    // hidden until due
    SavedKey seen;            // 1 once the player dismissed it
  };
  std::vector<Hint> hints;  // scene data

  StationHints() { WantUpdate(); }
  void Update() override;

  // The plate showing now, or nullptr.
  Element* Shown() const;

 private:
  int shown_ = -1;
  uint64_t tapsAtShow_ = 0;
};

}  // namespace ovr
