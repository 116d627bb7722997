// Every character of every catalog has a glyph in the very font files the
// labels are drawn with (regular and bold), so no translation shows boxes.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/text_cache.h"
#include "unit/support/po_catalog.h"
#include "unit/support/temp_dir.h"

namespace ovr::test {
namespace {

// The code points of a UTF-8 text; an invalid byte reads as U+FFFD.
std::vector<char32_t> CodePoints(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length: 110 means two bytes, 1110 three, 11110 four. A
    // stray continuation byte, or one from 0xF8 up, gets 0 and is invalid.
    const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // A sequence cut off by the end of the text is invalid too. Only one byte is skipped, so
    // decoding resumes at the very next byte.
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload, and each later byte adds six bits: E7 8C AB gives 7,
    // then 0x1CC, then 0x732B.
    char32_t cp = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

struct FontCloser {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// The label fonts, open while it lives.
class LabelFontSet {
 public:
  LabelFontSet() {
    ok_ = TTF_Init() == 0;
    const LabelFonts files = LabelFontFiles(RendererConfig{}.fontDir);
    for (const auto& file : {files.regular, files.bold}) {
      std::unique_ptr<TTF_Font, FontCloser> font(TTF_OpenFont(file.c_str(), 36));
      // Tested before the move below, which empties the pointer. A font that failed to open is
      // still stored, as null, so ok() must hold before glyphs are looked up.
      ok_ = ok_ && font;
      fonts_.emplace_back(file.string(), std::move(font));
    }
  }
  ~LabelFontSet() {
    // Members are destroyed only after this body, so the fonts are closed here: TTF_CloseFont must
    // not run after TTF_Quit.
    fonts_.clear();
    TTF_Quit();
  }
  bool ok() const { return ok_; }

  // One line per character of the catalog's translations that a font lacks.
  std::vector<std::string> MissingGlyphs(const std::string& catalog) const {
    std::vector<std::string> missing;
    std::set<char32_t> reported;
    for (const PoEntry& e : ReadPo(catalog)) {
      if (e.id.empty()) continue;  // the header is not shown
      for (const std::string& form : e.forms) {
        for (char32_t cp : CodePoints(form)) {
          // Checked before the font loop, not inside it: a character both fonts lack gives two
          // lines, one per font, and its later uses in the catalog give none.
          if (cp == '\n' || reported.count(cp)) continue;
          for (const auto& [name, font] : fonts_) {
            if (TTF_GlyphIsProvided32(font.get(), static_cast<Uint32>(cp))) continue;
            reported.insert(cp);
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            missing.push_back(catalog + ": " + name + " has no glyph for " + hex + " in \"" + form + "\"");
          }
        }
      }
    }
    return missing;
  }

 private:
  bool ok_ = false;
  std::vector<std::pair<std::string, std::unique_ptr<TTF_Font, FontCloser>>> fonts_;
};

TEST(CatalogGlyphs, TheLabelFontsDrawEveryCharacterOfEveryCatalog) {
  const LabelFontSet fonts;
  ASSERT_TRUE(fonts.ok()) << TTF_GetError();
  const std::vector<std::string> catalogs = PoFiles();
  // Without this, an empty list would let the test pass having checked nothing.
  ASSERT_FALSE(catalogs.empty());
  for (const std::string& catalog : catalogs)
    for (const std::string& line : fonts.MissingGlyphs(catalog)) ADD_FAILURE() << line;
}

TEST(CatalogGlyphs, ACharacterTheFontsLackIsNamed) {
  const LabelFontSet fonts;
  ASSERT_TRUE(fonts.ok()) << TTF_GetError();
  TempDir dir;
  const std::string file = (dir / "ja.po").string();
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read.
  std::ofstream(file) << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                         "msgid \"Cat\"\nmsgstr \"\xE7\x8C\xAB\"\n";  // U+732B
  const std::vector<std::string> missing = fonts.MissingGlyphs(file);
  ASSERT_EQ(missing.size(), 2u) << "regular and bold";
  EXPECT_NE(missing[0].find("U+732B"), std::string::npos) << missing[0];
  EXPECT_NE(missing[0].find("DejaVuSans.ttf"), std::string::npos) << missing[0];
}

}  // namespace
}  // namespace ovr::test
