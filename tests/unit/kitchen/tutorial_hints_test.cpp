// The tutorial's hints stand beside what they point at: no hint covers its
// step's control, the oven's bake bar or the pizza being built, and every
// hint stays on the canvas.
#include <gtest/gtest.h>

#include <string>

#include "kitchen/cooking_bar.h"
#include "kitchen_fixture.h"
#include "platform/draw_list.h"

namespace ovr::kitchen_test {
namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

class TutorialHints : public LevelFixture {};

TEST_F(TutorialHints, NoHintCoversWhatItsStepNeeds) {
  Enter(1, 3);
  const Rect bar = WorldRect(*Find("Kitchen/Oven1/Baking/" + std::string(cooking_bar::kFrame)));
  const Rect pizza = WorldRect(*Find("Kitchen/PizzaThings"));
  const Rect canvas = WorldRect(*screen);  // the full 1920 x 1080 canvas
  Element* hints = Find("Kitchen/Tutorial/Hints");
  Element* steps = Find("Kitchen/Tutorial/Steps");
  ASSERT_EQ(hints->childCount(), steps->childCount());
  for (std::size_t i = 0; i < hints->childCount(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    const Rect hint = WorldRect(*hints->GetChild(i));
    const Rect target = WorldRect(*Find("Kitchen/Tutorial/Steps/Step" + std::to_string(i)));
    EXPECT_FALSE(Overlap(hint, target)) << "over its own control";
    EXPECT_FALSE(Overlap(hint, bar)) << "over the oven's bake bar";
    if (i < 4) {
      EXPECT_FALSE(Overlap(hint, pizza)) << "over the pizza being built";
    }
    EXPECT_GE(hint.x, canvas.x);
    EXPECT_GE(hint.y, canvas.y);
    EXPECT_LE(hint.x + hint.w, canvas.x + canvas.w);
    EXPECT_LE(hint.y + hint.h, canvas.y + canvas.h);
  }
}

}  // namespace
}  // namespace ovr::kitchen_test
