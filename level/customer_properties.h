#pragma once
// The order a customer currently brings, on each customer element. The
// containers hold the orderable items as children in one fixed order; the
// "...Selected" fields name the ordered child (none between customers).
#include "platform/component.h"
#include "platform/object.h"

namespace ovr {

class CustomerProperties : public Component {
 public:
  // Children of the customer element: the blinking face, and the angry and
  // smiling faces that cover it.
  static constexpr const char* kFace = "Face";
  static constexpr const char* kAngry = "Angry";
  static constexpr const char* kSmile = "Smile";
  // Children kFirstReaction to kFirstReaction + kReactionCount - 1: the
  // reactions, one of which pops when an order is completed.
  static constexpr int kFirstReaction = 3;
  static constexpr int kReactionCount = 3;

  Handle<Element> typeOne_FirstItem;
  Handle<Element> typeOne_FirstItemMatchedTick;
  Handle<Element> typeTwo_FirstItem, typeTwo_SecondItem;
  Handle<Element> typeTwo_FirstItemMatchedTick, typeTwo_SecondItemMatchedTick;
  Handle<Element> typeThree_FirstItem, typeThree_SecondItem, typeThree_ThirdItem;
  Handle<Element> typeThree_FirstItemMatchedTick, typeThree_SecondItemMatchedTick, typeThree_ThirdItemMatchedTick;

  Handle<Element> typeOne_FirstItemSelected;
  Handle<Element> typeTwo_FirstItemSelected, typeTwo_SecondItemSelected;
  Handle<Element> typeThree_FirstItemSelected, typeThree_SecondItemSelected, typeThree_ThirdItemSelected;

  int recipeValue = 0;           // coin value of the whole order
  int recipeTypeTwoCount = 0;    // items of a two-item order served so far
  int recipeTypeThreeCount = 0;  // items of a three-item order served so far

 protected:
  void Start() override {
    recipeTypeTwoCount = 0;
    recipeTypeThreeCount = 0;
  }
};

}  // namespace ovr
