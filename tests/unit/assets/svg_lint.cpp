/*
 * Turns SVG text into a flat list of elements and reports what in it falls outside the supported
 * subset. ParseSvg walks the text once with a single offset, keeps a stack of open tag names to
 * enforce nesting, and stops at the first fault. LintSvg runs ParseSvg first: a parse failure
 * becomes its only answer, otherwise it checks the root, then every element, and gathers the
 * problems it finds. Both read sizes through ParseLength and ParseViewBox, but only LintSvg acts
 * on a false result.
 */
#include "unit/assets/svg_lint.h"

#include <cctype>
#include <cstdlib>
#include <set>

namespace ovr::test {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsNameChar(char c) {
  // The cast matters: isalnum is undefined for a negative char, which a UTF-8 byte can be. The
  // colon lets a prefixed name such as xlink:href through as one name.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':' || c == '.';
}

std::string Trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && IsSpace(s[a])) ++a;
  while (b > a && IsSpace(s[b - 1])) --b;
  return std::string(s.substr(a, b - a));
}

// A plain number, optionally followed by "px"; false for "%", "em" and the like.
bool ParseLength(const std::string& s, double& out) {
  const std::string t = Trim(s);
  if (t.empty()) return false;
  char* end = nullptr;
  // out is written even when the answer is false: "50%" stores 50 and then fails on the rest, "%".
  // Callers must go by the return value.
  out = std::strtod(t.c_str(), &end);
  if (end == t.c_str()) return false;
  const std::string rest(end);
  return rest.empty() || rest == "px";
}

// Accepts four numbers parted by spaces or commas and keeps the last two: "0 0 64 32" gives w = 64
// and h = 32. With fewer than four numbers, or anything but spaces after them, w and h stay
// untouched; a zero or negative size is stored but answers false.
bool ParseViewBox(const std::string& s, double& w, double& h) {
  double v[4];
  const char* p = s.c_str();
  for (double& x : v) {
    while (*p == ' ' || *p == ',') ++p;
    char* end = nullptr;
    x = std::strtod(p, &end);
    if (end == p) return false;
    p = end;
  }
  while (*p == ' ') ++p;
  if (*p != '\0') return false;
  w = v[2];
  h = v[3];
  return w > 0 && h > 0;
}

bool IsHexColour(const std::string& v) {
  if (v.size() != 4 && v.size() != 7) return false;
  if (v[0] != '#') return false;
  for (std::size_t i = 1; i < v.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return false;
  return true;
}

// Splits `a: b; c: d` into pairs.
std::vector<std::pair<std::string, std::string>> StyleDecls(const std::string& style) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t i = 0;
  while (i < style.size()) {
    std::size_t semi = style.find(';', i);
    if (semi == std::string::npos) semi = style.size();
    const std::string decl = style.substr(i, semi - i);
    const std::size_t colon = decl.find(':');
    // Only the first colon splits, so later ones stay in the value. A piece without a colon, such
    // as the blank after a final semicolon, is dropped.
    if (colon != std::string::npos) out.emplace_back(Trim(decl.substr(0, colon)), Trim(decl.substr(colon + 1)));
    i = semi + 1;
  }
  return out;
}

}  // namespace

Result<SvgDoc> ParseSvg(std::string_view text) {
  SvgDoc doc;
  std::vector<std::string> open;
  bool rootClosed = false;
  std::size_t i = 0;
  // i moves only past a finished construct, so the offset names the start of the one that failed:
  // a bad attribute is reported at the '<' of its tag.
  auto fail = [&](const std::string& why) { return Failure(why + " at offset " + std::to_string(i)); };
  while (i < text.size()) {
    if (text[i] != '<') {
      if (!IsSpace(text[i])) return fail("text content outside a tag");
      ++i;
      continue;
    }
    // Must be tested before "<!", which would end a comment at the first '>' inside it.
    if (text.compare(i, 4, "<!--") == 0) {
      const std::size_t end = text.find("-->", i + 4);
      if (end == std::string_view::npos) return fail("unterminated comment");
      i = end + 3;
      continue;
    }
    if (text.compare(i, 2, "<?") == 0) {
      const std::size_t end = text.find("?>", i + 2);
      if (end == std::string_view::npos) return fail("unterminated declaration");
      i = end + 2;
      continue;
    }
    if (text.compare(i, 2, "<!") == 0) {
      const std::size_t end = text.find('>', i + 2);
      if (end == std::string_view::npos) return fail("unterminated doctype");
      i = end + 1;
      continue;
    }
    if (text.compare(i, 2, "</") == 0) {
      std::size_t j = i + 2;
      while (j < text.size() && IsNameChar(text[j])) ++j;
      const std::string name(text.substr(i + 2, j - i - 2));
      while (j < text.size() && IsSpace(text[j])) ++j;
      if (j >= text.size() || text[j] != '>') return fail("bad closing tag");
      // Tags must close innermost first: with path open inside g, closing g fails because path is
      // on top of the stack.
      if (open.empty() || open.back() != name) return fail("mismatched </" + name + ">");
      open.pop_back();
      if (open.empty()) rootClosed = true;
      i = j + 1;
      continue;
    }
    // An opening tag.
    if (rootClosed) return fail("content after the root element");
    std::size_t j = i + 1;
    while (j < text.size() && IsNameChar(text[j])) ++j;
    SvgElement el;
    el.name = std::string(text.substr(i + 1, j - i - 1));
    if (el.name.empty()) return fail("tag without a name");
    bool selfClosing = false;
    while (true) {
      while (j < text.size() && IsSpace(text[j])) ++j;
      if (j >= text.size()) return fail("unterminated <" + el.name + ">");
      if (text[j] == '>') {
        ++j;
        break;
      }
      if (text.compare(j, 2, "/>") == 0) {
        selfClosing = true;
        j += 2;
        break;
      }
      const std::size_t a = j;
      while (j < text.size() && IsNameChar(text[j])) ++j;
      if (j == a) return fail("bad attribute in <" + el.name + ">");
      const std::string key(text.substr(a, j - a));
      while (j < text.size() && IsSpace(text[j])) ++j;
      if (j >= text.size() || text[j] != '=') return fail("attribute " + key + " without a value");
      ++j;
      while (j < text.size() && IsSpace(text[j])) ++j;
      if (j >= text.size() || (text[j] != '"' && text[j] != '\'')) return fail("unquoted " + key);
      // The value ends at the same kind of quote that opened it, so the other kind may appear
      // inside. Entities are copied as written, not decoded.
      const char q = text[j];
      const std::size_t end = text.find(q, j + 1);
      if (end == std::string_view::npos) return fail("unterminated value of " + key);
      if (!el.attrs.emplace(key, std::string(text.substr(j + 1, end - j - 1))).second)
        return fail("duplicate attribute " + key);
      j = end + 1;
    }
    if (doc.elements.empty() && !open.empty()) return fail("internal: open without root");
    if (!doc.elements.empty() && open.empty()) return fail("second root element");
    doc.elements.push_back(std::move(el));
    if (selfClosing) {
      // A self-closing root has no closing tag to set the flag later.
      if (open.empty()) rootClosed = true;
    } else {
      // el was moved from above, so the name is read back from the stored element.
      open.push_back(doc.elements.back().name);
    }
    i = j;
  }
  if (!open.empty()) return fail("<" + open.back() + "> never closed");
  if (doc.elements.empty()) return fail("no root element");
  const auto& root = doc.elements.front().attrs;
  // A missing or unreadable size does not fail the parse; LintSvg is where it becomes a problem.
  if (auto w = root.find("width"); w != root.end()) ParseLength(w->second, doc.width);
  if (auto h = root.find("height"); h != root.end()) ParseLength(h->second, doc.height);
  if (auto vb = root.find("viewBox"); vb != root.end()) ParseViewBox(vb->second, doc.viewBoxW, doc.viewBoxH);
  return doc;
}

std::vector<std::string> LintSvg(std::string_view text) {
  std::vector<std::string> problems;
  const Result<SvgDoc> parsed = ParseSvg(text);
  if (!parsed) return {"not well-formed: " + parsed.reason()};
  const SvgDoc& doc = *parsed;

  const SvgElement& root = doc.elements.front();
  if (root.name != "svg") problems.push_back("root element is <" + root.name + ">, not <svg>");
  double w = 0, h = 0, vbw = 0, vbh = 0;
  auto rw = root.attrs.find("width"), rh = root.attrs.find("height");
  if (rw == root.attrs.end() || !ParseLength(rw->second, w) || w <= 0)
    problems.push_back("root needs a positive width in pixels");
  if (rh == root.attrs.end() || !ParseLength(rh->second, h) || h <= 0)
    problems.push_back("root needs a positive height in pixels");
  auto vb = root.attrs.find("viewBox");
  if (vb == root.attrs.end() || !ParseViewBox(vb->second, vbw, vbh))
    problems.push_back("root needs a viewBox of four numbers with a positive size");

  static const std::set<std::string> kBadElements = {"text",   "tspan",         "textPath", "style",    "use",
                                                     "image",  "pattern",       "filter",   "clipPath", "mask",
                                                     "symbol", "foreignObject", "marker",   "script"};
  static const std::set<std::string> kBadAttrs = {"class", "filter", "clip-path", "mask"};
  static const std::set<std::string> kColourProps = {"fill",  "stroke",      "stop-color",
                                                     "color", "flood-color", "lighting-color"};
  // Gathered in a pass of its own, so that a colour may refer to an id defined further down the
  // document.
  std::set<std::string> ids;
  for (const SvgElement& el : doc.elements)
    if (auto id = el.attrs.find("id"); id != el.attrs.end()) ids.insert(id->second);

  // Serves attributes and style declarations alike, so fill is judged the same in both places. One
  // value can raise several problems: a fill of currentColor is reported by name and again as an
  // unsupported colour.
  auto checkValue = [&](const SvgElement& el, const std::string& key, const std::string& raw) {
    const std::string where = "<" + el.name + "> " + key;
    const std::string v = Trim(raw);
    if (kBadAttrs.count(key)) problems.push_back(where + " is not supported");
    if (v.find("hsl(") != std::string::npos || v.find("hsla(") != std::string::npos)
      problems.push_back(where + " uses hsl()");
    if (v.find("currentColor") != std::string::npos) problems.push_back(where + " uses currentColor");
    if (kColourProps.count(key)) {
      // For "url(#a)" the size is 7, so substr(5, 1) yields the id a, which must be in ids. A bare
      // "url(#" fails the ')' test first, so size - 6 never wraps below zero.
      const bool ok = v == "none" || v == "white" || v == "black" || IsHexColour(v) || v.rfind("rgb(", 0) == 0 ||
                      (v.rfind("url(#", 0) == 0 && v.back() == ')' && ids.count(v.substr(5, v.size() - 6)));
      if (!ok) problems.push_back(where + " has an unsupported colour \"" + v + "\"");
    }
  };

  for (const SvgElement& el : doc.elements) {
    if (kBadElements.count(el.name)) problems.push_back("<" + el.name + "> is not supported");
    for (const auto& [key, value] : el.attrs) {
      if (key == "style") {
        for (const auto& [k, v] : StyleDecls(value)) checkValue(el, k, v);
      } else {
        checkValue(el, key, value);
      }
    }
    if (el.name == "linearGradient" || el.name == "radialGradient") {
      auto units = el.attrs.find("gradientUnits");
      const bool userSpace = units != el.attrs.end() && units->second == "userSpaceOnUse";
      for (const char* k : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"}) {
        auto it = el.attrs.find(k);
        // User-space units make plain numbers acceptable, and an absent attribute is not a
        // problem. Otherwise "50%" passes, while "0.5" and even "0" are reported.
        if (userSpace || it == el.attrs.end()) continue;
        const std::string v = Trim(it->second);
        if (v.empty() || v.back() != '%')
          problems.push_back("<" + el.name + "> " + k + " must be a percentage (or use userSpaceOnUse)");
      }
    }
  }
  return problems;
}

}  // namespace ovr::test
