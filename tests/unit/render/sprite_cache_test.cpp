// Art that can't be drawn: a placeholder you can't miss and one error line
// naming the file, however often it is drawn. Large art rasterised in
// strips matches the picture rasterised whole. The cache keeps to its
// budget, dropping the old screen's art before the new screen's is made.
#include "platform/sdl/sprite_cache.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/sdl/svg_strip.h"
#include "unit/render/render_fixture.h"

namespace ovr::test {
namespace {

struct BadArt {
  const char* what;
  const char* sprite;
  const char* fileContent;  // nullptr: no file
  const char* logged;       // part of the one error line
};

inline void PrintTo(const BadArt& c, std::ostream* os) { *os << c.what; }

// A 64 x 64 surface and SDL's software renderer drawing on it.
struct SoftwareTarget {
  SurfacePtr surface;
  RendererPtr sdl;
  explicit SoftwareTarget(Uint32 format = SDL_PIXELFORMAT_ARGB8888)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, format)),
        sdl(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr) {}
};

class BadArtDraw : public ::testing::TestWithParam<BadArt> {};

TEST_P(BadArtDraw, DrawsAPlaceholderAndLogsOnce) {
  const BadArt& c = GetParam();
  TempDir assets;
  std::filesystem::create_directories(assets.path() / "sprites");
  if (c.fileContent) WriteFile(assets.path() / "sprites" / (std::string(c.sprite) + ".svg"), c.fileContent);
  World world;
  AddPicture(world, "Pic", c.sprite, {200, 200}, {160, 160});
  auto renderer = MakeRenderer(assets);
  ASSERT_TRUE(renderer);
  for (int i = 0; i < 3; ++i) renderer->Render(world);
  world.Find("Pic")->setSize({120, 120});  // another size asks again: still one line
  renderer->Render(world);

  auto lines = world.log().TakeRecent();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("[error]"), std::string::npos);
  EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
  // The checker's top-left cell is magenta.
  EXPECT_TRUE(ColorNear(renderer->Pixel(150, 150), 0xff00ff));
  EXPECT_EQ(renderer->renderer().stats().placeholdersDrawn, 4u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadArtDraw,
                         ::testing::Values(BadArt{"missing", "no_such_sprite", nullptr, "sprites/no_such_sprite.svg"},
                                           BadArt{"broken", "broken", "this is not svg", "sprites/broken.svg"},
                                           BadArt{"outside", "../../etc/passwd", nullptr, "not a valid file name"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(SpriteStrips, LargeArtMatchesThePictureRasterisedWhole) {
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\" viewBox=\"0 0 300 200\">"
      "<rect width=\"300\" height=\"200\" fill=\"#fff4de\"/>"
      "<circle cx=\"150\" cy=\"100\" r=\"80\" fill=\"#e8452c\" stroke=\"#4a2c1d\" stroke-width=\"6\"/>"
      "<polygon points=\"0,200 300,0 300,40 40,200\" fill=\"#4faf4a\"/></svg>";
  TempDir assets;
  std::filesystem::create_directories(assets.path() / "sprites");
  WriteFile(assets.path() / "sprites" / "big.svg", svg);
  World world;
  AddPicture(world, "Big", "big", {960, 540}, {1500, 1000});
  auto renderer = MakeRenderer(assets);
  ASSERT_TRUE(renderer);
  renderer->Render(world);

  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SurfacePtr whole(IMG_LoadSizedSVG_RW(rw, 1500, 1000));
  SDL_RWclose(rw);
  ASSERT_TRUE(whole);
  whole.reset(SDL_ConvertSurfaceFormat(whole.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  // Strips restart nanosvg's edge walk at their top row, so antialiased edges
  // may land a fraction of a pixel differently; a misplaced or missing strip
  // would spoil whole rows.
  int off = 0, checked = 0, worstRow = 0;
  for (int y = 0; y < 1000; y += 2) {
    int rowOff = 0;
    for (int x = 0; x < 1500; x += 2) {
      Uint32 v = static_cast<const Uint32*>(whole->pixels)[y * (whole->pitch / 4) + x];
      Rgba want;
      SDL_GetRGBA(v, whole->format, &want.r, &want.g, &want.b, &want.a);
      Rgba got = renderer->Pixel(210 + x, 40 + y);
      ++checked;
      if (std::abs(got.r - want.r) > 24 || std::abs(got.g - want.g) > 24 || std::abs(got.b - want.b) > 24) ++rowOff;
    }
    off += rowOff;
    worstRow = std::max(worstRow, rowOff);
  }
  EXPECT_LT(off, checked / 100) << off << " of " << checked << " pixels differ";
  EXPECT_LT(worstRow, 750 / 20) << "a row differs in " << worstRow << " of 750 pixels";
}

TEST(SpriteCacheBudget, OldScreensArtGoesBeforeTheNewScreensIsRasterisedAndOnceUnusedForAWhile) {
  TempDir assets;
  for (const char* name : {"a", "b", "c", "d"}) WriteSolidSprite(assets, name, 0x336699);
  SoftwareTarget target;
  ASSERT_TRUE(target.sdl);
  constexpr std::size_t kTile = 100 * 100 * 4;
  SpriteCache cache(target.sdl.get(), assets.path() / "sprites");
  cache.setBudgetBytes(3 * kTile);
  Log log;
  const std::string a = "a", b = "b", c = "c", d = "d";
  auto show = [&](std::vector<const std::string*> names, uint64_t frame) {
    std::vector<SpriteCache::Want> wants;
    for (auto* n : names) wants.push_back({n, 100, 100});
    cache.StartPrefetch(wants, frame, log);
    std::size_t during = cache.bytes();
    cache.FinishPrefetch(frame, log);
    for (auto* n : names) EXPECT_FALSE(cache.Get(*n, 100, 100, frame, log).placeholder) << *n;
    cache.EndFrame(frame);
    return during;
  };
  show({&a, &b, &c}, 1);
  EXPECT_EQ(cache.bytes(), 3 * kTile);
  EXPECT_EQ(cache.entries(), 3u);
  // The next screen keeps "a" and adds "d": one old picture makes room for
  // it while "d" is still being rasterised.
  EXPECT_EQ(show({&a, &d}, 2), 2 * kTile);
  EXPECT_EQ(cache.bytes(), 3 * kTile);
  EXPECT_EQ(cache.rasterised(), 4u);  // "a" was kept, not made again
  // A screen drawing more than the budget keeps all of it, then sheds the
  // rest once those pictures are no longer drawn.
  show({&a, &b, &c, &d}, 3);
  EXPECT_EQ(cache.bytes(), 4 * kTile);
  show({&a}, 4);
  EXPECT_EQ(cache.bytes(), 3 * kTile);
  // Within the budget, art of a screen left behind still goes once it has
  // not been drawn for a while; art drawn meanwhile stays.
  uint64_t frame = 5;
  const uint64_t made = cache.rasterised();
  while (frame < 5 + SpriteCache::kUnusedFrames + SpriteCache::kUnusedCheckFrames) show({&a}, frame++);
  EXPECT_EQ(cache.bytes(), kTile);
  EXPECT_EQ(cache.entries(), 1u);
  EXPECT_FALSE(cache.Get(a, 100, 100, frame, log).placeholder);
  EXPECT_EQ(cache.rasterised(), made);
}

// A full-screen picture of one colour (the dimming backdrop behind dialogs)
// is held as that colour, not as a screenful of pixels, and draws as before:
// tinted, cut by a fill, or turned.
TEST(OneColourArt, IsHeldAsItsColourAndDrawsTheSame) {
  struct Case {
    const char* what;
    Color tint;
    FillMethod fill;
    float angle;
    Vec2 dimmed, red;  // a point under the backdrop, one beside it (or none)
    float alpha;       // the backdrop's alpha there
  } cases[] = {
      {"plain", {1, 1, 1, 1}, FillMethod::None, 0, {100, 100}, {-1, -1}, 0.6f},
      {"half transparent", {1, 1, 1, 0.5f}, FillMethod::None, 0, {1800, 1000}, {-1, -1}, 0.3f},
      {"left half filled", {1, 1, 1, 1}, FillMethod::Horizontal, 0, {900, 540}, {1020, 540}, 0.6f},
      {"turned a quarter", {1, 1, 1, 1}, FillMethod::None, 90, {960, 100}, {100, 100}, 0.6f},
  };
  TempDir assets;
  WriteSolidSprite(assets, "red", 0xff0000);
  WriteFile(assets.path() / "sprites" / "dim.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1920\" height=\"1080\" viewBox=\"0 0 1920 1080\">"
            "<rect width=\"1920\" height=\"1080\" fill=\"#1E120C\" opacity=\"0.6\"/></svg>");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    AddPicture(world, "Red", "red", {960, 540}, {1920, 1080});
    Image& dim = AddPicture(world, "Dim", "dim", {960, 540}, {1920, 1080});
    dim.setColor(c.tint);
    dim.setFillMethod(c.fill);
    dim.setFillAmount(0.5f);
    world.Find("Dim")->setRotation(c.angle);
    auto renderer = MakeRenderer(assets);
    ASSERT_TRUE(renderer);
    renderer->Render(world);
    auto blend = [&](int dark, int red) {
      return static_cast<uint32_t>(std::lround(dark * c.alpha + red * (1 - c.alpha)));
    };
    EXPECT_TRUE(ColorNear(renderer->Pixel(static_cast<int>(c.dimmed.x), static_cast<int>(c.dimmed.y)),
                          (blend(0x1e, 255) << 16) | (blend(0x12, 0) << 8) | blend(0x0c, 0), 3));
    if (c.red.x >= 0) {
      EXPECT_TRUE(ColorNear(renderer->Pixel(static_cast<int>(c.red.x), static_cast<int>(c.red.y)), 0xff0000, 3));
    }
    EXPECT_LT(renderer->renderer().stats().spriteBytes, 1024u);
  }
}

TEST(SpriteCacheBudget, ArtKeptForBlittingCountsItsEncodedPixelsAndItsTextureOnceMade) {
  // Left half covered: SDL frees an RLE surface's pixels once encoded and
  // keeps the covered ones, so the surface costs half a texture here.
  TempDir assets;
  std::filesystem::create_directories(assets.path() / "sprites");
  WriteFile(assets.path() / "sprites" / "half.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
            "<rect width=\"50\" height=\"100\" fill=\"#336699\"/></svg>");
  SoftwareTarget software;
  ASSERT_TRUE(software.sdl);
  SDL_Surface* target = software.surface.get();
  SpriteCache cache(software.sdl.get(), assets.path() / "sprites", true);
  SDL_FillRect(target, nullptr, 0xff123456);
  cache.setBlitTarget(target);
  Log log;
  auto got = cache.Get("half", 100, 100, 1, log);
  ASSERT_TRUE(got.rle);
  EXPECT_FALSE(got.texture);  // blitted only, so far
  // Encoded for the target at once (SDL then drops the decoded pixels), and
  // nothing drawn on it.
  EXPECT_TRUE(got.rle->flags & SDL_RLEACCEL);
  EXPECT_EQ(static_cast<const Uint32*>(target->pixels)[0], 0xff123456u);
  EXPECT_EQ(cache.bytes(), 50u * 100 * 4);
  SDL_Texture* texture = cache.TextureFor(got.rle);
  ASSERT_TRUE(texture);
  EXPECT_EQ(cache.TextureFor(got.rle), texture);
  EXPECT_EQ(cache.Get("half", 100, 100, 1, log).texture, texture);
  EXPECT_EQ(cache.bytes(), 100u * 100 * 4 + 50u * 100 * 4);
}

TEST(SpriteCacheBudget, OpaqueArtOnASoftwareTargetIsHeldOnceAsRowsCopiedWithoutBlending) {
  TempDir assets;
  WriteSolidSprite(assets, "wall", 0x806040);
  WriteFile(assets.path() / "sprites" / "wall2.svg",
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
            "<rect width=\"100\" height=\"100\" fill=\"#806040\"/><rect width=\"10\" height=\"10\"/></svg>");
  SoftwareTarget software(SDL_PIXELFORMAT_RGB888);
  ASSERT_TRUE(software.sdl);
  SDL_Surface* target = software.surface.get();
  SpriteCache cache(software.sdl.get(), assets.path() / "sprites", true, SDL_PIXELFORMAT_RGB888);
  cache.setBlitTarget(target);
  Log log;
  auto got = cache.Get("wall2", 100, 100, 1, log);
  ASSERT_TRUE(got.rle);
  EXPECT_TRUE(got.opaque);
  EXPECT_FALSE(got.texture);
  EXPECT_FALSE(got.rle->flags & SDL_RLEACCEL);
  SDL_BlendMode mode;
  SDL_GetSurfaceBlendMode(got.rle, &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_NONE);
  EXPECT_EQ(got.rle->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGB888));
  EXPECT_EQ(cache.bytes(), 100u * 100 * 4);
  SDL_Texture* texture = cache.TextureFor(got.rle);
  ASSERT_TRUE(texture);
  SDL_GetTextureBlendMode(texture, &mode);
  EXPECT_EQ(mode, SDL_BLENDMODE_NONE);
  EXPECT_EQ(cache.bytes(), 2u * 100 * 100 * 4);
}

TEST(SvgFrame, ReadsTheViewBoxOrThePlainSize) {
  struct Case {
    const char* root;
    bool readable;
    float w, h;
  } cases[] = {
      {"<svg viewBox=\"0 0 64 32\" width=\"10\">", true, 64, 32},
      {"<?xml version=\"1.0\"?><svg xmlns=\"x\" width=\"120px\" height='80'>", true, 120, 80},
      {"<svg width=\"100%\" height=\"100%\">", false, 0, 0},
      {"<svg viewBox=\"0 0 0 10\">", false, 0, 0},
      {"<svgx><svg width=\"5\" height=\"6\"/>", true, 5, 6},
      {"no svg here", false, 0, 0},
  };
  for (auto& c : cases) {
    auto f = ReadSvgFrame(std::string(c.root) + "</svg>");
    ASSERT_EQ(f.has_value(), c.readable) << c.root;
    if (f) {
      EXPECT_FLOAT_EQ(f->w, c.w) << c.root;
      EXPECT_FLOAT_EQ(f->h, c.h) << c.root;
    }
  }
}

}  // namespace
}  // namespace ovr::test
