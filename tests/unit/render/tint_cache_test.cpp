// Art blitted already tinted looks as SDL's own tinted copy of it: exactly
// where the tinted art is opaque or clear, within a step or two of 255 at
// its half-clear edges; one copy is kept per colour while it is drawn.
#include "platform/sdl/tint_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/sdl_ptr.h"

namespace ovr::test {
namespace {

// 64 x 16 pixels: clear, opaque and half-clear runs in several colours.
SurfacePtr MakeArt() {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const Uint32 a = x < 8 ? 0 : x < 40 ? 255 : static_cast<Uint32>((x - 40) * 10 + y);
      const Uint32 rgb = (static_cast<Uint32>(x * 4) << 16) | (static_cast<Uint32>(255 - y * 9) << 8) |
                         static_cast<Uint32>((x * 37 + y * 101) & 0xff);
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = a << 24 | rgb;
    }
  return s;
}

SurfacePtr Backdrop() {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 64, 16, 32, SDL_PIXELFORMAT_RGB888));
  for (int i = 0; i < s->w * s->h; ++i) static_cast<Uint32*>(s->pixels)[i] = 0x203040u + static_cast<Uint32>(i % 97);
  return s;
}

int MaxChannelDifference(Uint32 a, Uint32 b) {
  int worst = 0;
  for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
  return worst;
}

TEST(TintedBlit, LooksAsSdlsTintedCopy) {
  const SDL_Color colours[] = {
      {111, 180, 71, 255}, {255, 254, 253, 255}, {232, 69, 44, 128}, {255, 255, 255, 200}, {0, 0, 0, 255}};
  SurfacePtr art = MakeArt();
  // The sprite cache hands out art RLE-encoded for the target, as here.
  SurfacePtr rle(SDL_ConvertSurfaceFormat(art.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  SDL_SetSurfaceBlendMode(rle.get(), SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(rle.get(), 1);
  SurfacePtr scratch = Backdrop();
  SDL_BlitSurface(rle.get(), nullptr, scratch.get(), nullptr);
  TintCache tints;
  for (const SDL_Color& t : colours) {
    SurfacePtr bySdl = Backdrop(), byCopy = Backdrop();
    RendererPtr sdl(SDL_CreateSoftwareRenderer(bySdl.get()));
    TexturePtr tex(SDL_CreateTextureFromSurface(sdl.get(), art.get()));
    SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex.get(), t.r, t.g, t.b);
    SDL_SetTextureAlphaMod(tex.get(), t.a);
    SDL_RenderCopy(sdl.get(), tex.get(), nullptr, nullptr);
    SDL_RenderPresent(sdl.get());

    SDL_Surface* tinted = tints.Get(7, 64, 16, rle.get(), t, 1);
    ASSERT_NE(tinted, nullptr);
    SDL_BlitSurface(tinted, nullptr, byCopy.get(), nullptr);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 64; ++x) {
        const int i = y * 64 + x;
        const Uint32 a = static_cast<const Uint32*>(bySdl->pixels)[i],
                     b = static_cast<const Uint32*>(byCopy->pixels)[i];
        const Uint32 alpha = (static_cast<const Uint32*>(art->pixels)[i] >> 24) * t.a / 255;
        const int allowed = alpha == 0 || alpha == 255 ? 0 : 2;
        ASSERT_LE(MaxChannelDifference(a, b), allowed)
            << "tint " << int(t.r) << "," << int(t.g) << "," << int(t.b) << "," << int(t.a) << " at " << x << "," << y;
      }
  }
  // Reading the art back left its RLE surface blitting as before.
  SurfacePtr again = Backdrop(), first = Backdrop();
  SDL_BlitSurface(rle.get(), nullptr, again.get(), nullptr);
  SDL_BlitSurface(art.get(), nullptr, first.get(), nullptr);
  for (int i = 0; i < 64 * 16; ++i)
    ASSERT_LE(MaxChannelDifference(static_cast<Uint32*>(again->pixels)[i], static_cast<Uint32*>(first->pixels)[i]), 2);
}

TEST(TintCache, KeepsOneCopyPerArtSizeAndColourWhileItIsDrawn) {
  SurfacePtr art = MakeArt();
  TintCache tints;
  const SDL_Color green{79, 175, 74, 255}, red{232, 69, 44, 255};
  SDL_Surface* a = tints.Get(1, 64, 16, art.get(), green, 1);
  EXPECT_EQ(tints.Get(1, 64, 16, art.get(), green, 2), a) << "the same colour again";
  EXPECT_NE(tints.Get(1, 64, 16, art.get(), red, 2), a);
  EXPECT_NE(tints.Get(2, 64, 16, art.get(), green, 2), a) << "other art";
  EXPECT_NE(tints.Get(1, 64, 20, art.get(), green, 2), a) << "the same art for another box";
  EXPECT_EQ(tints.copies(), 4u);
  // Only the green copy of art 1 is drawn from then on.
  for (uint64_t f = 3; f < 3 + TintCache::kUnusedFrames + 2; ++f) {
    EXPECT_EQ(tints.Get(1, 64, 16, art.get(), green, f), a);
    tints.EndFrame(f);
  }
  EXPECT_EQ(tints.copies(), 1u);
  EXPECT_GT(tints.bytes(), 0u);
  tints.Clear();
  EXPECT_EQ(tints.bytes(), 0u);
}

}  // namespace
}  // namespace ovr::test
