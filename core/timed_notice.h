#pragma once
// A panel with one message that stays up for a while of real time (so it
// stays readable while the game is paused) and then hides, or hides at once
// when told. The save notice and the web-page notice are kinds of it; each
// decides in its own Update when to show what.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/translation.h"

namespace ovr {

class Element;
class Text;

class TimedNotice : public Component {
 public:
  // Element names, read by automation.
  static constexpr const char* kPanelName = "Panel";
  static constexpr const char* kMessageName = "Message";

  // Set in the scene: the panel to show and its message label.
  Handle<Element> panel;
  Handle<Text> message;

  void Hide();

 protected:
  // hideOperation names the delayed call that hides the panel.
  TimedNotice(const char* hideOperation, float showSeconds);
  void Awake() override;
  void Show(TextMessage text);

 private:
  const char* hideOperation_;
  float showSeconds_;
};

}  // namespace ovr
