#pragma once
// A checker for the SVG subset that SDL2_image's nanosvg draws correctly. It
// reads the small XML dialect our sprites are written in and reports anything
// the rasteriser would drop or draw wrongly.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome.h"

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

// The parsed document, or a description of the fault.
Result<SvgDoc> ParseSvg(std::string_view text);

// Every problem found: malformed XML, a missing size or viewBox, unsupported
// elements, attributes or colours, gradients in fractional units. Empty when clean.
std::vector<std::string> LintSvg(std::string_view text);

}  // namespace ovr::test
