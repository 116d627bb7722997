#pragma once
// The notice that a web page could not be opened ("Rate us", "More games",
// "Privacy policy"): the address was refused, the system's opener could not
// start, or it ended with an error. It polls the address opener every frame
// and shows its panel for kShowSeconds of real time, or until tapped.
#include "platform/component.h"
#include "platform/object.h"
#include "platform/translation.h"

namespace ovr {

class Element;
class Text;

class WebNotice : public Component {
 public:
  // Element names, read by automation.
  static constexpr const char* kElementName = "WebNotice";
  static constexpr const char* kPanelName = "Panel";
  static constexpr const char* kMessageName = "Message";
  static constexpr float kShowSeconds = 4.0f;
  static constexpr const char* kMessage = N_("The web page could not be opened.");

  // Set in the scene: the panel to show and its message label.
  Handle<Element> panel;
  Handle<Text> message;

  WebNotice();

  void Hide();

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace ovr
