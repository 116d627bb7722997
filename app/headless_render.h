#pragma once
// Drawing without a display, for --headless and tests: SDL's software
// renderer on an in-memory 1920 x 1080 surface. It needs no video driver and
// no audio device, and gives the same pixels on every machine.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/frame_capture.h"

namespace ovr {

class Log;
class SdlRenderer;

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
};

class HeadlessRenderer final : public FrameCapture {
 public:
  // The renderer, or the reason SDL or the fonts can't start. An empty
  // `fontDir` means the DejaVu fonts of the Debian package.
  static Result<std::unique_ptr<HeadlessRenderer>> Create(const std::filesystem::path& assetDir,
                                                          const std::filesystem::path& fontDir = {});
  ~HeadlessRenderer() override;

  // Draws the world into the surface.
  void Render(World& world);
  // A pixel of the last frame (black outside the surface).
  Rgba Pixel(int x, int y) const;
  Outcome Screenshot(World& world, const std::filesystem::path& file) override;
  SdlRenderer& renderer();

 private:
  struct Impl;
  explicit HeadlessRenderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The driver's screenshot source for --headless; nullptr, with the reason
// written to `log`, when it can't start.
std::unique_ptr<FrameCapture> MakeHeadlessCapture(const std::filesystem::path& assetDir, Log& log);

}  // namespace ovr
