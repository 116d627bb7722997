#pragma once
// A checker for the SVG subset that SDL2_image's nanosvg draws correctly. It
// reads the small XML dialect our sprites are written in and reports anything
// the rasteriser would drop or draw wrongly.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ovr::test {

struct SvgElement {
  std::string name;
  std::map<std::string, std::string> attrs;
};

struct SvgDoc {
  std::vector<SvgElement> elements;  // in document order; elements[0] is the root
  double width = 0, height = 0;      // from the root's width/height
  double viewBoxW = 0, viewBoxH = 0;
};

// Parses the document; on failure returns false and describes the fault in `error`.
bool ParseSvg(std::string_view text, SvgDoc& doc, std::string& error);

// Every problem found: malformed XML, a missing size or viewBox, unsupported
// elements, attributes or colours, gradients in fractional units. Empty when clean.
std::vector<std::string> LintSvg(std::string_view text);

}  // namespace ovr::test
