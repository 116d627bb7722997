// Keyboard play in the engine: the focus's reading order and where it starts,
// buttons under a dialog kept out of it, Return pressing and Escape as back,
// and a station key acting as a tap on whatever lies on top of the station.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/key_target.h"
#include "platform/keys.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {
namespace {

struct KeyboardTest : ::testing::Test {
  World w;
  std::vector<std::string> clicks;
  Element* MakeButton(const std::string& name, Vec3 pos, int order = 0, Vec2 size = {120, 100}) {
    Element* e = w.CreateElement(name);
    e->setLocalPosition(pos);
    e->setSize(size);
    e->AddComponent<SpriteRenderer>().setSortingOrder(order);
    e->AddComponent<Button>().AddListener([this, name] { clicks.push_back(name); });
    return e;
  }
  std::string Focused() {
    Element* e = w.input().focus().focused();
    return e ? e->name() : "none";
  }
  std::vector<std::string> Tabs(int n, KeyShift shift = KeyShift::Up) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      w.input().PressKey(key::kTab, shift);
      out.push_back(Focused());
    }
    return out;
  }
};

TEST_F(KeyboardTest, TabGoesInReadingOrderFromTheMainActionAndWrapsBothWays) {
  // Rows from the top, each from the left, whatever the tree order.
  MakeButton("BottomRight", {900, 800, 0});
  MakeButton("TopLeft", {100, 100, 0});
  MakeButton("TopRight", {900, 120, 0});  // a little lower, same row
  Element* play = MakeButton("Play", {500, 500, 0});
  play->AddComponent<FocusFirst>();
  using V = std::vector<std::string>;
  EXPECT_EQ(Tabs(1), V{"Play"}) << "the first key shows where the focus starts";
  EXPECT_EQ(Tabs(3), (V{"BottomRight", "TopLeft", "TopRight"}));
  EXPECT_EQ(Tabs(2, KeyShift::Down), (V{"TopLeft", "BottomRight"}));
  w.input().PressKey(key::kRight);
  EXPECT_EQ(Focused(), "TopLeft");
  w.input().PressKey(key::kUp);
  EXPECT_EQ(Focused(), "BottomRight");
  EXPECT_TRUE(w.input().PressKey(key::kReturn));
  EXPECT_TRUE(w.input().PressKey(key::kSpace));
  EXPECT_EQ(clicks, (V{"BottomRight", "BottomRight"}));
}

TEST_F(KeyboardTest, ADialogTakesTheFocusAndWhatItCoversLeavesTheOrder) {
  Element* under = MakeButton("Under", {500, 500, 0});
  MakeButton("Other", {100, 100, 0});
  w.input().PressKey(key::kTab);
  w.input().PressKey(key::kTab);
  ASSERT_EQ(Focused(), "Under");
  // A dialog over everything: its backdrop takes the taps meant for beneath.
  Element* backdrop = w.CreateElement("Backdrop");
  backdrop->setLocalPosition({960, 540, 0});
  backdrop->setSize({1920, 1080});
  backdrop->AddComponent<SpriteRenderer>().setSortingOrder(10);
  backdrop->AddComponent<Image>().setRaycastTarget(true);
  MakeButton("No", {700, 500, 0}, 11);
  MakeButton("Yes", {900, 500, 0}, 11)->AddComponent<FocusFirst>();
  EXPECT_EQ(Focused(), "Yes") << "the covered button lost the focus to the dialog's main action";
  using V = std::vector<std::string>;
  EXPECT_EQ(Tabs(2), (V{"No", "Yes"}));
  backdrop->SetActive(false);
  w.Step(0.016);
  w.input().PressKey(key::kTab);
  EXPECT_NE(Focused(), "none");
  (void)under;
}

// A dialog pressed away by Return leaves a screen without a main action (a
// level's kitchen under its HUD): the focus may not jump, shown, to whatever
// button reads first, where the next Return or Space would press it unseen.
TEST_F(KeyboardTest, WhenTheFocusedButtonGoesToAScreenWithoutAMainActionTheRingHides) {
  MakeButton("Cart", {100, 100, 0});
  MakeButton("Pause", {1800, 100, 0});
  Element* play = MakeButton("Play", {960, 540, 0}, 11);
  play->AddComponent<FocusFirst>();
  EXPECT_TRUE(w.input().PressKey(key::kReturn));  // the briefing's Play
  play->SetActive(false);                         // the briefing closes
  w.Step(0.016);
  EXPECT_FALSE(w.input().focus().ringShown()) << "the ring moved to " << Focused();
  // The next Return only shows where the focus is; it presses nothing unseen.
  EXPECT_TRUE(w.input().PressKey(key::kReturn));
  EXPECT_TRUE(w.input().focus().ringShown());
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
  // Shown, it presses as before; and Tab still steps from where the focus is.
  EXPECT_TRUE(w.input().PressKey(key::kReturn));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Cart"}));
  w.input().PressKey(key::kTab);
  EXPECT_EQ(Focused(), "Pause");
}

TEST_F(KeyboardTest, EscapeIsTheBackKeyAndAStationKeyTapsWhatLiesOnTop) {
  EXPECT_TRUE(w.input().PressKey(key::kEscape));
  EXPECT_TRUE(w.input().GetBackKeyDown());
  w.Step(0.016);

  Element* oven = MakeButton("Oven", {500, 500, 0}, 0, {200, 200});
  auto& target = oven->AddComponent<KeyTarget>();
  target.key = *KeyByName("W");
  EXPECT_TRUE(w.input().PressKey(target.key));
  // A step of a guided tutorial lies over the oven: the key reaches it, as a tap would.
  Element* step = MakeButton("Step", {500, 500, 0}, 5, {100, 100});
  EXPECT_TRUE(w.input().PressKey(target.key));
  step->SetActive(false);
  oven->SetActive(false);
  EXPECT_FALSE(w.input().PressKey(target.key)) << "a hidden station takes no key";
  EXPECT_FALSE(w.input().PressKey(*KeyByName("Z"))) << "nothing is bound to Z";
  EXPECT_EQ(clicks, (std::vector<std::string>{"Oven", "Step"}));
}

TEST(Keys, NamesAreFoundInAnyCaseAndReservedKeysAreKnown) {
  EXPECT_EQ(KeyByName("q"), KeyByName("Q"));
  EXPECT_EQ(KeyByName("enter"), key::kReturn);
  EXPECT_EQ(NameOfKey(*KeyByName(";")), ";");
  EXPECT_FALSE(KeyByName("Pause").has_value());
  for (const char* reserved : {"M", "F11", "Escape", "Tab", "Return", "Space"}) {
    SCOPED_TRACE(reserved);
    EXPECT_TRUE(IsReservedKey(*KeyByName(reserved)));
  }
  EXPECT_FALSE(IsReservedKey(*KeyByName("Q")));
}

}  // namespace
}  // namespace ovr
