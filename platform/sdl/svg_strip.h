#pragma once
// Cutting an SVG picture into horizontal strips by rewriting its root
// element, so that a large picture can be rasterised on several threads at
// once, each strip into its own rows of the result.
#include <optional>
#include <string>
#include <string_view>

namespace ovr {

// The user-space rectangle the picture shows: its viewBox, else 0 0 width height.
struct SvgFrame {
  float x = 0, y = 0, w = 0, h = 0;
};
std::optional<SvgFrame> ReadSvgFrame(std::string_view svg);

// The same document showing only the strip [top, top + height) of `frame`
// (user units), sized pixelW x pixelH. nullopt when the root can't be read.
std::optional<std::string> SvgStrip(std::string_view svg, const SvgFrame& frame, float top, float height, int pixelW,
                                    int pixelH);

}  // namespace ovr
