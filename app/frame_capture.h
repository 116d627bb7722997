#pragma once
// Something that can draw the current frame of a world into a PNG file: the
// automation driver's `screenshot FILE`.
#include <filesystem>
#include <string>

namespace ovr {

class World;

class FrameCapture {
 public:
  virtual ~FrameCapture() = default;
  // Writes a 1920 x 1080 PNG of the world as it stands; false with `error`
  // set when it can't (the file is then left untouched).
  virtual bool Screenshot(World& world, const std::filesystem::path& file, std::string& error) = 0;
};

}  // namespace ovr
