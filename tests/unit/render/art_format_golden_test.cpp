// The art cache's files are read back by later runs, so what they hold is
// pinned here: the header of one fixed picture (its sizes, pixel format,
// flags and the hash of its unpacked pixels), without the parts that depend
// on the libraries installed (the rasteriser's version, the packed size and
// the header's own hash). A change to how art is stored fails this test
// until the format version is raised, so older files are not reused.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/log.h"
#include "platform/sdl/art_disk_cache.h"
#include "platform/sdl/sprite_cache.h"
#include "unit/render/render_fixture.h"

namespace ovr::test {
namespace {

namespace fs = std::filesystem;

// Raise both together with kFormatVersion in platform/sdl/art_disk_cache.cpp.
constexpr uint32_t kGoldenVersion = 2;
constexpr uint64_t kGoldenFingerprint = 0x56649d519361c42eull;

// Two flat halves on pixel edges: rasterised the same by any nanosvg.
constexpr const char* kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\" viewBox=\"0 0 40 40\">"
    "<rect width=\"20\" height=\"40\" fill=\"#336699\"/><rect x=\"20\" width=\"20\" height=\"40\" "
    "fill=\"#993322\"/></svg>";
constexpr int kSide = 40;
// Byte ranges of the header that depend on the installed libraries.
constexpr std::size_t kRasteriserAt = 12, kPackedFrom = 56, kHeaderBytes = 72;

TEST(ArtCacheFormat, TheStoredFileMatchesItsFormatVersion) {
  TempDir assets, cacheDir;
  fs::create_directories(assets.path() / "sprites");
  WriteFile(assets.path() / "sprites" / "halves.svg", kSvg);
  SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(target);
  RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
  ASSERT_TRUE(sdl);
  Log log;
  log.SetEcho(false);
  {
    // As a software window makes it: opaque art in the target's format.
    SpriteCache cache(sdl.get(), assets.path() / "sprites", true, SDL_PIXELFORMAT_ARGB8888, cacheDir.path());
    ASSERT_FALSE(cache.Get("halves", kSide, kSide, 1, log).placeholder);
    cache.EndFrame(1);
  }
  const std::string svg = kSvg;
  const fs::path file = ArtDiskCache(cacheDir.path()).FileFor({HashBytes(svg), svg.size(), kSide, kSide});
  ASSERT_TRUE(fs::exists(file)) << "no cache file was written";
  std::string header = ReadFile(file).substr(0, kHeaderBytes);
  ASSERT_EQ(header.size(), kHeaderBytes);
  uint32_t version = 0;
  std::memcpy(&version, header.data() + 8, sizeof version);
  std::memset(header.data() + kRasteriserAt, 0, 4);
  std::memset(header.data() + kPackedFrom, 0, kHeaderBytes - kPackedFrom);
  const uint64_t fingerprint = HashBytes(header);
  EXPECT_EQ(version, kGoldenVersion);
  EXPECT_EQ(fingerprint, kGoldenFingerprint)
      << "the art cache stores pictures differently (fingerprint 0x" << std::hex << fingerprint
      << "): raise kFormatVersion in platform/sdl/art_disk_cache.cpp, then kGoldenVersion and "
         "kGoldenFingerprint here";
}

}  // namespace
}  // namespace ovr::test
