// What the autoplay player reads keeps up with the tree: a path's element is
// kept between reads, so every change that can make a path name another
// element (or none) must be seen at the next read.
#include "app/autoplay/screen_view.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui.h"
#include "platform/world.h"

namespace ovr::autoplay {
namespace {

Element* Label(World& w, const char* name, Element* parent, const char* text) {
  Element* e = w.CreateElement(name, parent);
  e->AddComponent<Text>().setText(text);
  return e;
}

TEST(ScreenView, ReadsFollowEveryChangeOfTheTree) {
  World w;
  Element* top = w.CreateElement("Top");
  Element* first = Label(w, "Count", top, "1");
  ScreenView view(w);
  // Kept before any element answers to them: reads through them must see
  // the tree as it is at each read, like reads by the text.
  const ScreenView::PathId keptCount = view.Keep("Top/Count");
  const ScreenView::PathId keptRenamed = view.Keep("Top/Renamed");
  const ScreenView::PathId keptAnywhere = view.Keep("**/Renamed");
  Element* other = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
    int count;         // read at Top/Count, -1: no single element
    int renamedCount;  // read at Top/Renamed
    int anywhere;      // read at **/Renamed
  } steps[] = {
      {"first read", [] {}, 1, -1, -1},
      {"read again", [] {}, 1, -1, -1},
      {"text changed in place", [&] { first->GetComponent<Text>()->setText("2"); }, 2, -1, -1},
      {"a second element of that name", [&] { other = Label(w, "Count", top, "3"); }, -1, -1, -1},
      {"the first renamed", [&] { first->setName("Renamed"); }, 3, 2, 2},
      {"the other destroyed",
       [&] {
         w.Destroy(other);
         w.Step(0.01);
       },
       -1, 2, 2},
      {"moved to the top", [&] { first->SetParent(nullptr); }, -1, -1, 2},
      {"moved back", [&] { first->SetParent(top); }, -1, 2, 2},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    st.change();
    EXPECT_EQ(view.Number("Top/Count", -1), st.count);
    EXPECT_EQ(view.Number("Top/Renamed", -1), st.renamedCount);
    EXPECT_EQ(view.Number("**/Renamed", -1), st.anywhere);
    EXPECT_EQ(view.Shown(keptCount), st.count != -1);
    EXPECT_EQ(view.Shown(keptRenamed), st.renamedCount != -1);
    EXPECT_EQ(view.Shown(keptAnywhere), st.anywhere != -1);
    EXPECT_EQ(view.Keep("Top/Renamed").index, keptRenamed.index);
  }
}

// A path is matched among its parent path's children; where the parent path
// names several elements, the children of each count.
TEST(ScreenView, PathsBelowAParentOfSeveralElements) {
  World w;
  Element* top = w.CreateElement("Top");
  Label(w, "Count", top, "1");
  ScreenView view(w);
  const ScreenView::PathId solo = view.Keep("Top/Solo");
  EXPECT_FALSE(view.Shown(solo));
  Element* second = w.CreateElement("Top");
  Label(w, "Solo", second, "5");
  EXPECT_EQ(view.Number("Top/Solo", -1), 5);
  EXPECT_TRUE(view.Shown(solo));
  EXPECT_EQ(view.Number("Top/Count", -1), 1);
  Label(w, "Count", second, "2");
  EXPECT_EQ(view.Number("Top/Count", -1), -1);
  w.Destroy(second);
  w.Step(0.01);
  EXPECT_EQ(view.Number("Top/Count", -1), 1);
  EXPECT_FALSE(view.Shown(solo));
}

}  // namespace
}  // namespace ovr::autoplay
