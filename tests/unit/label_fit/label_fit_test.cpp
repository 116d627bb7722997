// Every label a player reads fits its box and is at least 14 px at
// 1280 x 720: a walk over the real game, for both text sizes in every
// language; and the measure itself, on labels made to fail.
#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "platform/translation.h"
#include "platform/world.h"
#include "unit/label_fit/label_walk.h"

namespace ovr::label_fit {
namespace {

// One label alone on the canvas, drawn at 1280 x 720.
struct Lone {
  const char* what;
  const char* text;
  Vec2 box;
  int fontSize;
  bool shrink;
  const char* fault;  // the start of the first fault reported; "" for none
  int px;             // the font size drawn, in output pixels
};

inline void PrintTo(const Lone& c, std::ostream* os) { *os << c.what; }

class LabelMeasure : public ::testing::TestWithParam<Lone> {};

TEST_P(LabelMeasure, ReportsWhatAPlayerCannotRead) {
  const Lone& c = GetParam();
  World world;
  Element* e = world.CreateElement("Label");
  e->setLocalPosition({960, 540, 0});
  e->setSize(c.box);
  auto& text = e->AddComponent<Text>();
  text.setText(c.text);
  text.setFontSize(c.fontSize);
  text.setShrinkToFit(c.shrink);
  Output out(1280, 720);
  ASSERT_TRUE(out.ok());
  const auto& drawn = out.Draw(world);
  ASSERT_EQ(drawn.size(), 1u);
  std::vector<std::string> why = Judge(drawn[0], out.minPx());
  EXPECT_EQ(drawn[0].px, c.px);
  if (*c.fault == '\0') {
    EXPECT_TRUE(why.empty()) << why[0];
  } else {
    ASSERT_FALSE(why.empty());
    EXPECT_EQ(why[0].rfind(c.fault, 0), 0u) << why[0];
  }
}

// 36 design px is 24 px at 1280 x 720; the floor of 21 design px is 14 px.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelMeasure,
    ::testing::Values(
        Lone{"fits", "Pepperoni", {400, 60}, 36, true, "", 24},
        Lone{"one long word in a narrow box", "Pepperoni", {120, 60}, 36, false, "wider", 24},
        Lone{"wrapped lines in a low box", "Tap the oven to take it out", {200, 50}, 36, false, "taller", 24},
        Lone{"set below the floor", "Effect", {400, 60}, 14, true, "drawn at 9 px", 9},
        Lone{"shrunk to fit", "Pepperoni", {150, 60}, 36, true, "", 19},
        Lone{"shrunk no further than the floor", "Pepperoni", {90, 60}, 36, true, "wider", 14}));

// A language at 1280 x 720, at one text size.
Variant At1280(const LanguageInfo& l, bool large) {
  static std::deque<std::string> names;  // the variants keep pointers to them
  const std::string code(l.code);
  const std::string size = large ? "large_text_1280x720" : "1280x720";
  names.push_back(code == kEnglish ? (large ? size : "default_1280x720") : code + "_" + size);
  Variant v{names.back().c_str(), 1280, 720, {}, large};
  if (code != kEnglish) v.settings.emplace_back("language", code);
  if (large) v.settings.emplace_back("text_size", "large");
  return v;
}

// The variants the walk runs over: both text sizes in every language, and
// English at 1920 x 1080.
std::vector<Variant> Variants() {
  std::vector<Variant> out;
  for (const LanguageInfo& l : Languages())
    for (bool large : {false, true}) out.push_back(At1280(l, large));
  // The full-size window: rounding at 21 px differs from 14 px.
  out.push_back({"default_1920x1080", 1920, 1080, {}, false});
  // The stations' keys shown at large text: no key may hide a caption.
  out.push_back({"de_large_text_key_hints_1280x720",
                 1280,
                 720,
                 {{"language", "de"}, {"text_size", "large"}, {"key_hints", "on"}},
                 true});
  return out;
}

class LabelWalk : public Walker, public ::testing::WithParamInterface<Variant> {};

TEST_P(LabelWalk, EveryLabelFitsItsBoxAndIsReadable) {
  Setup(GetParam());
  std::vector<Fault> faults = Walk();
  EXPECT_GT(measured(), 500u);  // the walk reached the screens
  std::ostringstream report;
  for (const Fault& f : faults) report << "\n  " << f.stop << ": " << f.path << " \"" << f.text << "\": " << f.why;
  EXPECT_TRUE(faults.empty()) << faults.size() << " labels can't be read:" << report.str();
}

INSTANTIATE_TEST_SUITE_P(Variants, LabelWalk, ::testing::ValuesIn(Variants()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ovr::label_fit
