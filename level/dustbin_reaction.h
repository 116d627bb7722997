#pragma once
// On the dustbin: each rebind of its animator plays the throw-away clip of
// its Animation (the lid opens and the bin wobbles).
#include <string>

#include "platform/component.h"
#include "platform/ui.h"

namespace ovr {

class DustbinReaction : public Component {
 public:
  std::string clip;  // scene data: the clip's name on this element's Animation

  // Follows the rebinds of `animator` from now on.
  void Watch(Animator& animator);
  void Play();
};

}  // namespace ovr
