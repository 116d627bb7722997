/*
 * Shows one half of the lines at large text and all of them otherwise, recomputing from the text
 * size and the chosen half.
 */
#include "content/screens/split_page.h"

#include "platform/element.h"
#include "platform/large_text_box.h"
#include "platform/world.h"

namespace ovr::screens {

void SplitPage::ShowFirst() {
  second_ = false;
  Apply();
}

void SplitPage::ShowSecond() {
  second_ = true;
  Apply();
}

void SplitPage::OnEnable() { ShowFirst(); }

void SplitPage::Update() {
  if (LargeText(world().settings()) != large_) Apply();
}

void SplitPage::Apply() {
  large_ = LargeText(world().settings());
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (Element* line = lines[i].get()) line->SetActive(!large_ || (i >= firstOfSecond) == second_);
  if (Element* e = next.get()) e->SetActive(large_ && !second_);
  if (Element* e = previous.get()) e->SetActive(large_ && second_);
  world().MarkVisualChanged();
}

}  // namespace ovr::screens
