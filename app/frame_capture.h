#pragma once
// Something that can draw the current frame of a world into a PNG file: the
// automation driver's `screenshot FILE`.
#include <filesystem>
#include <string>

#include "platform/outcome.h"

namespace ovr {

class World;

class FrameCapture {
 public:
  virtual ~FrameCapture() = default;
  // Writes a 1920 x 1080 PNG of the world as it stands, or says why it
  // can't (the file is then left untouched).
  virtual Outcome Screenshot(World& world, const std::filesystem::path& file) = 0;
};

}  // namespace ovr
