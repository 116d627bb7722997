/*
 * Works on the root svg tag of a picture with a small text scanner rather than an XML parser.
 * FindRoot locates the tag and splits it into attributes; ReadSvgFrame turns these into the
 * visible rectangle, and SvgStrip copies the document with a new size and viewBox so that it shows
 * one horizontal band. A root the scanner can't follow gives nullopt from both. Nothing is kept
 * between calls, so each one scans the text again.
 */
#include "platform/sdl/svg_strip.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace ovr {
namespace {

struct Attr {
  std::string name, value;
};

// The root <svg ...> tag: where it starts and ends in the text, and its attributes.
struct RootTag {
  std::size_t begin = 0, end = 0;  // end: one past '>'
  bool selfClosing = false;
  std::vector<Attr> attrs;
};

std::optional<RootTag> FindRoot(std::string_view svg) {
  RootTag tag;
  std::size_t at = 0;
  for (;;) {
    // Element names that merely begin with svg are passed over: the character after the match must
    // end the name.
    at = svg.find("<svg", at);
    if (at == std::string_view::npos) return std::nullopt;
    char next = at + 4 < svg.size() ? svg[at + 4] : '\0';
    if (next == ' ' || next == '\t' || next == '\n' || next == '\r' || next == '>' || next == '/') break;
    at += 4;
  }
  tag.begin = at;
  std::size_t i = at + 4;
  while (i < svg.size()) {
    char c = svg[i];
    if (c == '>' || (c == '/' && i + 1 < svg.size() && svg[i + 1] == '>')) {
      tag.selfClosing = c == '/';
      tag.end = i + (tag.selfClosing ? 2 : 1);
      return tag;
    }
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++i;
      continue;
    }
    std::size_t nameStart = i;
    while (i < svg.size() && svg[i] != '=' && svg[i] != ' ' && svg[i] != '>' && svg[i] != '/') ++i;
    std::string name(svg.substr(nameStart, i - nameStart));
    while (i < svg.size() && svg[i] == ' ') ++i;
    if (i >= svg.size() || svg[i] != '=') return std::nullopt;  // attributes without values: not ours
    ++i;
    while (i < svg.size() && svg[i] == ' ') ++i;
    if (i >= svg.size() || (svg[i] != '"' && svg[i] != '\'')) return std::nullopt;
    char quote = svg[i++];
    std::size_t valueStart = i;
    while (i < svg.size() && svg[i] != quote) ++i;
    if (i >= svg.size()) return std::nullopt;
    tag.attrs.push_back({name, std::string(svg.substr(valueStart, i - valueStart))});
    ++i;
  }
  return std::nullopt;
}

const std::string* Find(const RootTag& tag, std::string_view name) {
  for (auto& a : tag.attrs)
    if (a.name == name) return &a.value;
  return nullptr;
}

// A length in plain user units ("120" or "120px"); nullopt for % and other units.
std::optional<float> PlainLength(const std::string& v) {
  char* end = nullptr;
  float f = std::strtof(v.c_str(), &end);
  if (end == v.c_str()) return std::nullopt;
  std::string_view rest(end);
  if (!rest.empty() && rest != "px") return std::nullopt;
  return f;
}

}  // namespace

std::optional<SvgFrame> ReadSvgFrame(std::string_view svg) {
  auto tag = FindRoot(svg);
  if (!tag) return std::nullopt;
  SvgFrame f;
  if (const std::string* vb = Find(*tag, "viewBox")) {
    std::string s = *vb;
    for (char& c : s)
      if (c == ',') c = ' ';
    // With commas turned into spaces, "0,0,100,50" and "0 0 100 50" read alike. A viewBox with
    // fewer than four numbers is refused even if width and height are present.
    if (std::sscanf(s.c_str(), "%f %f %f %f", &f.x, &f.y, &f.w, &f.h) != 4) return std::nullopt;
  } else {
    const std::string* w = Find(*tag, "width");
    const std::string* h = Find(*tag, "height");
    if (!w || !h) return std::nullopt;
    auto fw = PlainLength(*w), fh = PlainLength(*h);
    if (!fw || !fh) return std::nullopt;
    f.w = *fw;
    f.h = *fh;
  }
  // The negated tests also refuse NaN, which would pass a plain "w <= 0" check.
  if (!(f.w > 0) || !(f.h > 0)) return std::nullopt;
  return f;
}

// `top` goes into the viewBox as it is, so the caller must already have added frame.y; only x and
// w of `frame` are used. For a frame 0 0 100 100 drawn at 400 x 400, the second quarter is top 25,
// height 25, at 400 x 100 pixels.
std::optional<std::string> SvgStrip(std::string_view svg, const SvgFrame& frame, float top, float height, int pixelW,
                                    int pixelH) {
  auto tag = FindRoot(svg);
  if (!tag || !(height > 0) || pixelW <= 0 || pixelH <= 0) return std::nullopt;
  std::string out(svg.substr(0, tag->begin));
  out += "<svg";
  for (auto& a : tag->attrs) {
    // These four are written anew below; copied as well, they would appear twice, which XML
    // forbids.
    if (a.name == "width" || a.name == "height" || a.name == "viewBox" || a.name == "preserveAspectRatio") continue;
    // A value with a double quote in it was delimited by single quotes, so it contains none of
    // those and can be wrapped in them again.
    char q = a.value.find('"') == std::string::npos ? '"' : '\'';
    out += " " + a.name + "=" + q + a.value + q;
  }
  char geometry[256];
  // Nine significant digits are enough to carry a float through text unchanged. Without "none", a
  // band whose pixel height was rounded would be fitted with empty margins instead of filling its
  // rows.
  std::snprintf(geometry, sizeof geometry,
                " width=\"%d\" height=\"%d\" viewBox=\"%.9g %.9g %.9g %.9g\" preserveAspectRatio=\"none\"", pixelW,
                pixelH, frame.x, top, frame.w, height);
  out += geometry;
  out += tag->selfClosing ? "/>" : ">";
  out += svg.substr(tag->end);
  return out;
}

}  // namespace ovr
