#pragma once
// A page of lines too long for one panel at large text: there it shows its
// first lines with a Next button, then the rest with a Previous button. At
// normal text every line shows and neither button. The page opens on its
// first half each time it is shown, and follows a change of the text size
// while it is open.
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace ovr::screens {

class SplitPage : public Component {
 public:
  SplitPage() { WantUpdate(); }  // to follow the text size while shown
  std::vector<Handle<Element>> lines;
  std::size_t firstOfSecond = 0;  // the first line of the second half
  Handle<Element> next, previous;

  void ShowFirst();
  void ShowSecond();

  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
  bool second_ = false;
  bool large_ = false;
};

}  // namespace ovr::screens
