#pragma once
// Drawing tests: a headless renderer over a folder of plain one-colour
// sprites written by the test, so pixel checks depend on the drawing code,
// not on the art.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/headless_render.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "unit/support/temp_dir.h"

namespace ovr::test {

// A square sprite of one colour.
inline void WriteSolidSprite(const TempDir& assets, const std::string& name, uint32_t rgb) {
  std::filesystem::create_directories(assets.path() / "sprites");
  char svg[256];
  std::snprintf(svg, sizeof svg,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
                "<rect width=\"100\" height=\"100\" fill=\"#%06x\"/></svg>",
                rgb & 0xffffffu);
  WriteFile(assets.path() / "sprites" / (name + ".svg"), svg);
}

inline ::testing::AssertionResult ColorNear(Rgba got, uint32_t rgb, int tolerance = 8) {
  int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
  if (std::abs(got.r - r) <= tolerance && std::abs(got.g - g) <= tolerance && std::abs(got.b - b) <= tolerance)
    return ::testing::AssertionSuccess();
  char msg[128];
  std::snprintf(msg, sizeof msg, "pixel is %d,%d,%d; expected about #%06x", got.r, got.g, got.b, rgb & 0xffffffu);
  return ::testing::AssertionFailure() << msg;
}

inline std::unique_ptr<HeadlessRenderer> MakeRenderer(const TempDir& assets) {
  auto r = HeadlessRenderer::Create(assets.path());
  EXPECT_TRUE(r) << r.reason();
  return std::move(r).value_or(nullptr);
}

// A shown element with an image at `center` (design pixels).
inline Image& AddPicture(World& w, const std::string& name, const std::string& sprite, Vec2 center, Vec2 size) {
  Element* e = w.CreateElement(name);
  e->setLocalPosition({center.x, center.y, 0});
  e->setSize(size);
  auto& im = e->AddComponent<Image>();
  im.setSprite(sprite);
  return im;
}

// A shown label "Label" saying `says` at `center` (design pixels).
inline Text& AddLabel(World& w, const std::string& says, Vec2 center, Vec2 size) {
  Element* e = w.CreateElement("Label");
  e->setLocalPosition({center.x, center.y, 0});
  e->setSize(size);
  auto& text = e->AddComponent<Text>();
  text.setText(says);
  return text;
}

// SDL's software renderer on a surface of its own, with art from `assets`,
// blitted straight onto the surface as the window does; or, `intoTexture`,
// drawing into a texture that keeps the picture, as the window does on a GPU.
struct SurfaceOutput {
  SurfacePtr surface;
  RendererPtr sdl;
  TexturePtr texture;
  std::unique_ptr<SdlRenderer> renderer;

  SurfaceOutput(const TempDir& assets, int w, int h, bool intoTexture = false) {
    surface.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888));
    sdl.reset(SDL_CreateSoftwareRenderer(surface.get()));
    if (!sdl) {
      ADD_FAILURE() << SDL_GetError();
      return;
    }
    if (intoTexture) {
      texture.reset(SDL_CreateTexture(sdl.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
      EXPECT_EQ(SDL_SetRenderTarget(sdl.get(), texture.get()), 0) << SDL_GetError();
    }
    RendererConfig config;
    config.spriteDir = assets.path() / "sprites";
    SDL_Surface* target = surface.get();
    config.softwareTarget = [target] { return target; };
    auto made = SdlRenderer::Create(sdl.get(), config);
    EXPECT_TRUE(made) << made.reason();
    renderer = std::move(made).value_or(nullptr);
  }
  void Draw(World& world, DrawMode mode = DrawMode::Changes) {
    renderer->Draw(world, mode);
    SDL_RenderPresent(sdl.get());
  }
  // The current target's pixels, row by row.
  std::vector<Uint32> Pixels() const {
    std::vector<Uint32> px(static_cast<std::size_t>(surface->w) * surface->h);
    SDL_RenderReadPixels(sdl.get(), nullptr, SDL_PIXELFORMAT_RGB888, px.data(), surface->w * 4);
    return px;
  }
};

}  // namespace ovr::test
