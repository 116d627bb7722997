#pragma once
// The stations' keys shown on them while the setting key_hints is on: one
// small label a station, named as the player's own keyboard names the key,
// kept on the station's corner clear of its caption and shown only while the
// station is.
#include <vector>

#include "platform/component.h"
#include "platform/keys.h"
#include "platform/object.h"

namespace ovr {

class KeyHints : public Component {
 public:
  struct Hint {
    Handle<Element> station;
    KeyCode key = 0;
    Handle<Element> label;  // a child of this element, with a Text child "Label"
  };

  KeyHints();

  std::vector<Hint> hints;  // scene data

 protected:
  void Update() override;

 private:
  bool shown_ = false;
  uint64_t seenVersion_ = ~uint64_t{0};
};

}  // namespace ovr
