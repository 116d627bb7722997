/*
 * Draws a world into memory through a chain of three objects: a surface holding the pixels, an SDL
 * software renderer bound to it, and the SdlRenderer that draws the world through that. Create()
 * builds them in this order and stops at the first failure; teardown runs backwards. Pixel() reads
 * the surface directly, so a frame must have been rendered first.
 */
#include "app/headless_render.h"

#include "platform/log.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/sdl_renderer.h"

namespace ovr {

// Members are destroyed in reverse order, so a Create() that fails midway also releases the
// drawing caches first and the surface last.
struct HeadlessRenderer::Impl {
  SurfacePtr surface;
  RendererPtr sdl;
  std::unique_ptr<SdlRenderer> renderer;
};

Result<std::unique_ptr<HeadlessRenderer>> HeadlessRenderer::Create(const std::filesystem::path& assetDir,
                                                                   const std::filesystem::path& fontDir) {
  auto impl = std::make_unique<Impl>();
  impl->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, kDesignWidth, kDesignHeight, 32, SDL_PIXELFORMAT_RGB888));
  if (impl->surface) impl->sdl.reset(SDL_CreateSoftwareRenderer(impl->surface.get()));
  // A failed surface leaves sdl null as well, so this one test covers both steps.
  if (!impl->sdl) return Failure(std::string("cannot start the software renderer: ") + SDL_GetError());
  RendererConfig config;
  config.spriteDir = assetDir / "sprites";
  SDL_Surface* target = impl->surface.get();
  // The raw pointer stays valid when impl is moved below: the owning pointer moves, the surface
  // does not.
  config.softwareTarget = [target] { return target; };
  if (!fontDir.empty()) config.fontDir = fontDir;
  auto renderer = SdlRenderer::Create(impl->sdl.get(), config);
  if (!renderer) return Failure(renderer.reason());
  impl->renderer = std::move(renderer).value();
  return std::unique_ptr<HeadlessRenderer>(new HeadlessRenderer(std::move(impl)));
}

HeadlessRenderer::HeadlessRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

HeadlessRenderer::~HeadlessRenderer() {
  // Textures belong to the SDL renderer: the drawing caches go first.
  impl_->renderer.reset();
  impl_->sdl.reset();
}

void HeadlessRenderer::Render(World& world) {
  impl_->renderer->Draw(world);
  SDL_RenderPresent(impl_->sdl.get());  // runs the queued drawing into the surface
}

Rgba HeadlessRenderer::Pixel(int x, int y) const {
  SDL_Surface* s = impl_->surface.get();
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {};
  // pitch counts bytes and may include padding, so a row spans pitch / 4 pixels. With a pitch of
  // 7680, pixel (10, 2) is at 2 * 1920 + 10 = 3850.
  Uint32 v = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
  Rgba out;
  SDL_GetRGBA(v, s->format, &out.r, &out.g, &out.b, &out.a);
  return out;
}

Outcome HeadlessRenderer::Screenshot(World& world, const std::filesystem::path& file) {
  return SaveScreenshot(impl_->sdl.get(), *impl_->renderer, world, file);
}

SdlRenderer& HeadlessRenderer::renderer() { return *impl_->renderer; }

std::unique_ptr<FrameCapture> MakeHeadlessCapture(const std::filesystem::path& assetDir, Log& log) {
  auto made = HeadlessRenderer::Create(assetDir);
  if (!made) {
    log.Error("screenshots are not available: " + made.reason());
    return nullptr;
  }
  std::unique_ptr<HeadlessRenderer> capture = std::move(made).value();
  // Checked only after a successful start, so a failed one logs its error alone.
  if (!std::filesystem::is_directory(assetDir / "sprites"))
    log.Warning("no sprite folder at " + (assetDir / "sprites").string() + "; screenshots show placeholders");
  return capture;
}

}  // namespace ovr
