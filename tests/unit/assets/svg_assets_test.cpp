// The sprites under assets/sprites: each is drawable by SDL2_image's nanosvg,
// has the design size the style guide lists, and every name the game loads exists.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "unit/assets/svg_lint.h"

#if defined(OVR_HAVE_SDL) && __has_include(<SDL_image.h>)
#include <SDL.h>
#include <SDL_image.h>
// Set when the build has SDL and the SDL_image header can be found. Without it the drawing test at
// the end is left out and the other tests still run.
#define OVR_TEST_RASTERISE 1
#endif

namespace fs = std::filesystem;
using ovr::Result;
using ovr::test::LintSvg;
using ovr::test::ParseSvg;
using ovr::test::SvgDoc;

namespace {

// Built from the source folder the build passes in, so the tests do not depend on the working
// directory.
const fs::path kAssets = fs::path(OVR_SOURCE_DIR) / "assets";

// A file that cannot be read comes back as an empty string. LintSvg then reports it as having no
// root, so it does not slip through.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Looks in the one folder, not below it. A missing folder gives an empty list instead of the
// exception directory_iterator would throw, and the rules test fails on an empty list. Sorting
// keeps the reports in the same order on every machine, as directory order is unspecified.
std::vector<fs::path> SpriteFiles() {
  std::vector<fs::path> out;
  const fs::path dir = kAssets / "sprites";
  if (!fs::is_directory(dir)) return out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ".svg") out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// A design size as listed in the README, held as double like the sizes of a parsed SVG.
struct Size {
  double w, h;
};

// The sprite tables of assets/README.md: "| `name.svg` | W x H | ... |".
std::map<std::string, Size> ReadmeSprites() {
  // Keyed by the file name with its extension. If a name is listed twice, the later row wins.
  std::map<std::string, Size> out;
  std::istringstream in(ReadFile(kAssets / "README.md"));
  std::string line;
  while (std::getline(in, line)) {
    // Skips headings, ruler lines and prose: a sprite row begins with a bar, a blank and a
    // backtick.
    if (line.rfind("| `", 0) != 0) continue;
    // The opening takes characters 0 to 2, so the name starts at 3. In "| `coin.svg` | 64 x 64 |"
    // the closing backtick is at 11, and the name is the 8 characters from 3 on.
    const std::size_t end = line.find('`', 3);
    if (end == std::string::npos) continue;
    const std::string name = line.substr(3, end - 3);
    // The length test comes first because size() - 4 would wrap around for a shorter name. It also
    // refuses a bare ".svg".
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".svg") != 0) continue;
    double w = 0, h = 0;
    char x = 0, bar = 0;
    std::istringstream cells(line.substr(end + 1));
    // Reads the bar, the width, the "x" and the height, skipping blanks: "| 64 x 64 |" gives 64
    // and 64. A row whose second cell is not a size is left out, and its sprite then shows up as
    // not listed.
    if (cells >> bar >> w >> x >> h && bar == '|' && x == 'x') out[name] = {w, h};
  }
  return out;
}

// Puts each problem on its own indented line. No problems give an empty string.
std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += "\n  " + x;
  return s;
}

// Wraps a body in a well-formed 10 by 10 root, so a test case shows just the piece it is about.
// The cases about the root itself pass their own attributes.
std::string Svg(const std::string& body, const std::string& root = R"(width="10" height="10" viewBox="0 0 10 10")") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">" + body + "</svg>";
}

}  // namespace

TEST(SvgLint, AcceptsTheSupportedSubset) {
  // One document with the forms the sprites may use: hex colours of three and six digits, rgb(),
  // the names white and black, paint given in a style attribute, and values in single quotes. The
  // first gradient uses percentages; the second may use plain numbers because it is in
  // userSpaceOnUse units. An XML declaration and a comment come before the root.
  const std::string ok =
      "<?xml version=\"1.0\"?>\n<!-- a comment -->\n" +
      Svg(R"svg(<defs><linearGradient id="g" x1="0%" y1="0%" x2="100%" y2="0%">)svg"
          R"svg(<stop offset="0%" stop-color="#FFC93C"/><stop offset="100%" stop-color="#fff"/>)svg"
          R"svg(</linearGradient><radialGradient id="u" gradientUnits="userSpaceOnUse" cx="5" cy="5" r="4">)svg"
          R"svg(<stop offset="0" stop-color="rgb(10,20,30)"/></radialGradient></defs>)svg"
          R"svg(<g transform="translate(1 1)" opacity="0.5"><rect x="0" y="0" width="4" height="4" rx="1" fill="url(#g)"/>)svg"
          R"svg(<circle cx="5" cy="5" r="2" style="fill: white; stroke:#4A2C1D; stroke-width: 2"/></g>)svg"
          R"svg(<path d="M0 0 L5 5" fill="none" stroke="black"/>)svg"
          R"svg(<ellipse cx="5" cy="5" rx="2" ry="1" fill='url(#u)'/>)svg");
  EXPECT_TRUE(LintSvg(ok).empty()) << Join(LintSvg(ok));
  const Result<SvgDoc> parsed = ParseSvg(ok);
  ASSERT_TRUE(parsed) << parsed.reason();
  const SvgDoc& doc = *parsed;
  // The root comes first in the element list.
  EXPECT_EQ(doc.elements.front().name, "svg");
  EXPECT_EQ(doc.width, 10);
  EXPECT_EQ(doc.viewBoxH, 10);
}

TEST(SvgLint, FlagsWhatTheRasteriserCannotDraw) {
  struct Case {
    const char* what;
    std::string svg;
    const char* expect;  // a piece of the reported problem
  };
  // Each row breaks one rule, and the last field is a piece of the message it must cause. Text
  // inside an element already fails as not well-formed, so the empty <text/> is needed to reach
  // the check for unsupported elements. "fractional gradient" is the counterpart of the accepted
  // sample: x2="1" without userSpaceOnUse has to be a percentage. "dangling gradient" names an id
  // that nothing defines.
  const std::vector<Case> cases = {
      {"text element", Svg("<text x=\"1\" y=\"1\">Hi</text>"), "not well-formed"},
      {"empty text element", Svg("<text x=\"1\" y=\"1\"/>"), "<text> is not supported"},
      {"style sheet", Svg("<style/>"), "<style> is not supported"},
      {"class", Svg("<rect class=\"a\" width=\"1\" height=\"1\"/>"), "class is not supported"},
      {"filter attribute", Svg("<rect filter=\"url(#f)\" width=\"1\" height=\"1\"/>"), "filter"},
      {"filter element", Svg("<filter id=\"f\"/>"), "<filter> is not supported"},
      {"pattern", Svg("<pattern id=\"p\"/>"), "<pattern> is not supported"},
      {"use", Svg("<use href=\"#a\"/>"), "<use> is not supported"},
      {"image", Svg("<image href=\"a.png\"/>"), "<image> is not supported"},
      {"clip path", Svg("<rect clip-path=\"url(#c)\" width=\"1\" height=\"1\"/>"), "clip-path"},
      {"hsl colour", Svg("<rect fill=\"hsl(10, 50%, 50%)\" width=\"1\" height=\"1\"/>"), "hsl()"},
      {"currentColor", Svg("<rect fill=\"currentColor\" width=\"1\" height=\"1\"/>"), "currentColor"},
      {"named colour", Svg("<rect fill=\"red\" width=\"1\" height=\"1\"/>"), "unsupported colour"},
      {"named colour in style", Svg("<rect style=\"stroke: tomato\" width=\"1\" height=\"1\"/>"), "unsupported colour"},
      {"bad hex", Svg("<rect fill=\"#12345\" width=\"1\" height=\"1\"/>"), "unsupported colour"},
      {"dangling gradient", Svg("<rect fill=\"url(#nope)\" width=\"1\" height=\"1\"/>"), "unsupported colour"},
      {"fractional gradient", Svg("<linearGradient id=\"g\" x2=\"1\"/>"), "percentage"},
      {"no width", Svg("", "height=\"10\" viewBox=\"0 0 10 10\""), "positive width"},
      {"em height", Svg("", "width=\"10\" height=\"2em\" viewBox=\"0 0 10 10\""), "positive height"},
      {"no viewBox", Svg("", "width=\"10\" height=\"10\""), "viewBox"},
      {"short viewBox", Svg("", "width=\"10\" height=\"10\" viewBox=\"0 0 10\""), "viewBox"},
      {"not svg root", "<g width=\"1\" height=\"1\" viewBox=\"0 0 1 1\"></g>", "not <svg>"},
      {"unclosed tag", "<svg width=\"1\" height=\"1\" viewBox=\"0 0 1 1\"><g>", "never closed"},
      {"crossed tags", Svg("<g><rect></g></rect>"), "mismatched"},
      {"unquoted value", Svg("<rect width=1/>"), "unquoted"},
      {"two roots", Svg("") + Svg(""), "not well-formed"},
      {"empty file", "", "no root"},
  };
  for (const Case& c : cases) {
    const auto problems = LintSvg(c.svg);
    // The problems are searched as one text, so a case may cause further ones as long as the
    // expected one is among them.
    const std::string all = Join(problems);
    EXPECT_NE(all.find(c.expect), std::string::npos)
        << c.what << ": expected a problem mentioning \"" << c.expect << "\", got:" << all;
  }
}

TEST(SpriteFiles, AllFollowTheRasteriserRules) {
  const auto files = SpriteFiles();
  // Without this, an empty or missing folder would pass, as the loop would have nothing to check.
  ASSERT_FALSE(files.empty()) << "no SVG files under " << (kAssets / "sprites");
  for (const auto& f : files) {
    const auto problems = LintSvg(ReadFile(f));
    EXPECT_TRUE(problems.empty()) << f.filename() << ":" << Join(problems);
  }
}

TEST(SpriteFiles, MatchTheSizesListedInTheReadme) {
  // Compares in both directions: the first loop finds files that are not listed or have another
  // size, the last one finds rows without a file.
  const auto listed = ReadmeSprites();
  ASSERT_FALSE(listed.empty()) << "assets/README.md lists no sprites";
  std::set<std::string> seen;
  for (const auto& f : SpriteFiles()) {
    const std::string name = f.filename().string();
    // Noted before the checks that may skip the file, so the last loop does not also report it as
    // missing.
    seen.insert(name);
    auto it = listed.find(name);
    if (it == listed.end()) {
      ADD_FAILURE() << name << " is not listed in assets/README.md";
      continue;
    }
    const Result<SvgDoc> parsed = ParseSvg(ReadFile(f));
    if (!parsed) continue;  // reported by the rules test
    const SvgDoc& doc = *parsed;
    // The size must match exactly; there is no rounding allowance between the table and the file.
    EXPECT_EQ(doc.width, it->second.w) << name;
    EXPECT_EQ(doc.height, it->second.h) << name;
    // Same proportions, so a sized load fills the box instead of letterboxing.
    if (doc.viewBoxW > 0 && doc.viewBoxH > 0 && doc.height > 0) {
      // A 100 x 50 sprite with a viewBox of 200 x 100 passes, since both ratios are 2. The small
      // tolerance is for the rounding of the divisions, and the test above keeps the divisors from
      // being zero.
      EXPECT_NEAR(doc.width / doc.height, doc.viewBoxW / doc.viewBoxH, 1e-6) << name;
    }
  }
  for (const auto& [name, size] : listed)
    EXPECT_TRUE(seen.count(name)) << "assets/README.md lists " << name << " but there is no file";
}

TEST(SpriteFiles, IncludeEverySpriteTheGameLoads) {
  // Names without folder or extension; the last loop adds both. The families that follow a pattern
  // are built below the list. A sprite the game newly loads has to be added here by hand.
  std::vector<std::string> names = {"panel",
                                    "panel_small",
                                    "button_green",
                                    "button_red",
                                    "button_blue",
                                    "button_orange",
                                    "button_round_green",
                                    "button_round_blue",
                                    "backdrop",
                                    "coin",
                                    "star_full",
                                    "star_empty",
                                    "icon_sound_on",
                                    "icon_sound_off",
                                    "icon_pause",
                                    "icon_play",
                                    "icon_home",
                                    "icon_replay",
                                    "icon_next",
                                    "icon_back",
                                    "icon_market",
                                    "icon_close",
                                    "icon_gear",
                                    "focus_ring",
                                    "key_cap",
                                    "lock",
                                    "bar_frame",
                                    "bar_fill_green",
                                    "bar_fill_yellow",
                                    "bar_fill_red",
                                    "hud_plate",
                                    "title_logo",
                                    "loading_bar_frame",
                                    "demo_background",
                                    "demo_badge",
                                    "cafe_wall",
                                    "counter",
                                    "kitchen_floor",
                                    "order_card",
                                    "tick",
                                    "patience_bar_frame",
                                    "patience_fill",
                                    "hint_bar",
                                    "table_highlight",
                                    "pizza_table",
                                    "oven_closed",
                                    "oven_open",
                                    "oven_bar_frame",
                                    "oven_bar_fill",
                                    "oven_burn_fill",
                                    "serving_place",
                                    "slice_line",
                                    "dustbin",
                                    "dustbin_open",
                                    "machine_cola",
                                    "machine_soup",
                                    "machine_leg",
                                    "grill",
                                    "patty_raw",
                                    "patty_cooked",
                                    "patty_burnt",
                                    "bun",
                                    "bread",
                                    "tray",
                                    "market_card",
                                    "sparkle",
                                    "celebration_burst",
                                    "smoke",
                                    "heart",
                                    "angry_puff",
                                    "happy_star",
                                    "item_Cola",
                                    "item_Soup",
                                    "item_Leg",
                                    "item_Fries",
                                    "item_Burger",
                                    "item_SaladBurger",
                                    "bun_bottom",
                                    "bun_top",
                                    "bread_slice",
                                    "salad_leaf",
                                    "salad_board",
                                    "supply_crate",
                                    "machine_busy"};
  // Six characters with five parts each make 30 names, from char1_body to char6_face_smile.
  for (int i = 1; i <= 6; ++i) {
    const std::string c = "char" + std::to_string(i);
    for (const char* part : {"_body", "_face_open", "_face_closed", "_face_angry", "_face_smile"})
      names.push_back(c + part);
  }
  // Four names for each kind: for Fish they are pizza_Fish_raw, pizza_Fish_baked, pizza_Fish_burnt
  // and item_FishPizza. The spellings are parts of file names, so changing one here means renaming
  // its files too.
  for (const char* r : {"Chicken", "Paproni", "Vagital", "Fish", "Pinapple", "Beef"}) {
    // The std::string is needed because two C strings cannot be joined with +; the joins below do
    // it for the same reason.
    for (const char* state : {"_raw", "_baked", "_burnt"}) names.push_back(std::string("pizza_") + r + state);
    names.push_back(std::string("item_") + r + "Pizza");
  }
  // Two sprites for each of the ten, such as ing_Olive and layer_Olive.
  for (const char* ing :
       {"Do", "Cheese", "Salad", "Olive", "Mashroom", "Fish", "Chicken", "Paproni", "Pinapple", "Beef"}) {
    names.push_back(std::string("ing_") + ing);
    names.push_back(std::string("layer_") + ing);
  }
  names.push_back("price_tag");
  for (const char* item : {"Drink", "Soup", "Leg", "Oven"}) names.push_back(std::string("market_") + item);
  // A longer list than the market_ one above, so the two families cannot share a loop.
  for (const char* item : {"Cheese", "Beef", "Chicken", "Oven", "Fish", "Drink", "Mashroom", "Olive", "Paproni",
                           "Pinapple", "Salad", "Soup", "Leg"})
    names.push_back(std::string("upgraded_") + item);
  // The failure does not stop the loop, so one run lists all the missing files.
  for (const auto& n : names)
    EXPECT_TRUE(fs::is_regular_file(kAssets / "sprites" / (n + ".svg"))) << n << ".svg is missing";
}

#ifdef OVR_TEST_RASTERISE
// The real rasteriser: each sprite loads at its design size and draws something.
TEST(SpriteFiles, RasteriseThroughSdlImage) {
  // Draws each sprite into memory and counts the pixels it touches, which the lint cannot tell: a
  // file may keep the rules and still show nothing.
  for (const auto& f : SpriteFiles()) {
    // Must outlive the reader below, because SDL_RWFromConstMem reads from this memory and makes
    // no copy.
    const std::string text = ReadFile(f);
    const Result<SvgDoc> parsed = ParseSvg(text);
    // Files that do not parse, or have no positive size, are reported by the rules test and give
    // no size to draw at.
    if (!parsed || parsed->width <= 0 || parsed->height <= 0) continue;
    const SvgDoc& doc = *parsed;
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, static_cast<int>(doc.width), static_cast<int>(doc.height));
    // The SVG loader leaves the reader open, so it is closed here, and before the assert, which
    // would otherwise leave the test with it still open.
    SDL_RWclose(rw);
    ASSERT_NE(raw, nullptr) << f.filename() << ": " << IMG_GetError();
    // RGBA32 puts the bytes in the order red, green, blue, alpha whatever the machine's byte
    // order, so the count below finds alpha at offset 3. The conversion makes a new surface, so
    // the first one can be freed straight after.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(s, nullptr) << f.filename();
    EXPECT_EQ(s->w, static_cast<int>(doc.width)) << f.filename();
    EXPECT_EQ(s->h, static_cast<int>(doc.height)) << f.filename();
    // Counts the pixels that are not fully transparent; even faint ones at an edge count. A 64 x
    // 64 sprite has 4096 pixels, and a hundredth of that is 40, so it must draw at least 41.
    long drawn = 0;
    for (int y = 0; y < s->h; ++y) {
      // Rows are `pitch` bytes apart, which may be more than four times the width, so the row
      // start is not worked out from the width.
      const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
      // Each pixel is four bytes and its alpha the last of them: pixel 2 has its alpha at byte 11.
      // The comparison adds 1 or 0.
      for (int x = 0; x < s->w; ++x) drawn += row[x * 4 + 3] > 0;
    }
    // The sparsest sprites (a topping layer) still cover a few per cent of their box.
    EXPECT_GT(drawn, static_cast<long>(s->w) * s->h / 100) << f.filename() << " draws almost nothing";
    SDL_FreeSurface(s);
  }
}
#endif
