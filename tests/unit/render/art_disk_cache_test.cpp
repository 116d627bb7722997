// Rasterised art kept on disk: a second run loads what the first rasterised;
// a damaged file, a file left by other art or another size, and a folder that
// can't be written all give the right picture and at most one clear line,
// never a crash; the folder keeps to its budget, oldest files first.
#include "platform/sdl/art_disk_cache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>

#include "platform/log.h"
#include "platform/sdl/sprite_cache.h"
#include "unit/render/render_fixture.h"
#include "unit/support/outcome_check.h"

namespace ovr::test {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kArtColour = 0x336699;
constexpr int kSide = 40;

// One sprite, drawn through a fresh SpriteCache (as a new run of the game
// would) over a cache folder.
class ArtOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSolidSprite(assets_, "art", kArtColour);
    WriteSolidSprite(assets_, "other", 0x993322);
    target_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(target_);
    sdl_.reset(SDL_CreateSoftwareRenderer(target_.get()));
    ASSERT_TRUE(sdl_);
  }

  struct Run {
    Rgba centre;  // of the picture drawn over the whole target
    uint64_t fromDisk = 0;
    std::vector<std::string> lines;
  };
  Run Draw(const fs::path& cacheDir, std::vector<std::string> names = {"art"}) {
    Log log;
    log.SetEcho(false);
    SpriteCache cache(sdl_.get(), assets_.path() / "sprites", false, SDL_PIXELFORMAT_UNKNOWN, cacheDir);
    Run run;
    for (const std::string& name : names) {
      auto got = cache.Get(name, kSide, kSide, 1, log);
      SDL_SetRenderDrawColor(sdl_.get(), 0, 0, 0, 255);
      SDL_RenderClear(sdl_.get());
      SDL_RenderCopy(sdl_.get(), got.texture, nullptr, nullptr);
      SDL_RenderFlush(sdl_.get());
      Uint32 v = static_cast<const Uint32*>(target_->pixels)[32 * (target_->pitch / 4) + 32];
      SDL_GetRGBA(v, target_->format, &run.centre.r, &run.centre.g, &run.centre.b, &run.centre.a);
    }
    cache.EndFrame(1);
    run.fromDisk = cache.loadedFromDisk();
    run.lines = log.TakeRecent();
    return run;
  }
  ArtKey KeyOf(const std::string& sprite) const {
    std::string svg = ReadFile(assets_.path() / "sprites" / (sprite + ".svg"));
    return {HashBytes(svg), svg.size(), kSide, kSide};
  }

  TempDir assets_, cache_;
  SurfacePtr target_;
  RendererPtr sdl_;
};

TEST_F(ArtOnDisk, TheNextRunLoadsWhatTheFirstRasterised) {
  Run first = Draw(cache_.path());
  EXPECT_EQ(first.fromDisk, 0u);
  EXPECT_TRUE(first.lines.empty()) << first.lines[0];
  ASSERT_TRUE(fs::exists(ArtDiskCache(cache_.path()).FileFor(KeyOf("art"))));
  Run second = Draw(cache_.path());
  EXPECT_EQ(second.fromDisk, 1u);
  EXPECT_TRUE(ColorNear(second.centre, kArtColour, 2));
  EXPECT_TRUE(second.lines.empty());
  // Other art has other files: editing a picture never shows the old one.
  WriteSolidSprite(assets_, "art", 0x22aa44);
  Run edited = Draw(cache_.path());
  EXPECT_EQ(edited.fromDisk, 0u);
  EXPECT_TRUE(ColorNear(edited.centre, 0x22aa44, 2));
}

TEST_F(ArtOnDisk, ADamagedFileIsRasterisedAgainWithOneLineAndRebuilt) {
  struct Case {
    const char* what;
    void (*damage)(std::string& bytes);
  } cases[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"shorter than the header", [](std::string& b) { b.resize(20); }},
      {"last byte missing", [](std::string& b) { b.pop_back(); }},
      {"one byte too many", [](std::string& b) { b += 'x'; }},
      {"a pixel changed", [](std::string& b) { b[b.size() / 2] ^= 0x40; }},
      {"the header's width changed", [](std::string& b) { b[16] ^= 1; }},
      {"not a cache file", [](std::string& b) { b = "<svg>this is not a picture</svg>"; }},
  };
  const fs::path file = ArtDiskCache(cache_.path()).FileFor(KeyOf("art"));
  Draw(cache_.path());
  const std::string good = ReadFile(file);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    c.damage(bytes);
    WriteFile(file, bytes);
    Run run = Draw(cache_.path());
    EXPECT_EQ(run.fromDisk, 0u);
    EXPECT_TRUE(ColorNear(run.centre, kArtColour, 2));
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_NE(run.lines[0].find("[warning]"), std::string::npos) << run.lines[0];
    EXPECT_NE(run.lines[0].find(file.string() + " is damaged"), std::string::npos) << run.lines[0];
    EXPECT_EQ(ReadFile(file), good);  // rebuilt in place
    EXPECT_EQ(Draw(cache_.path()).fromDisk, 1u);
  }
}

// Only a regular file at a picture's name is read. A fifo with no writer
// used to block the draw for good; a link is never followed, even to a
// sound file.
TEST_F(ArtOnDisk, AnythingButARegularFileAtTheNameIsAMiss) {
  const fs::path file = ArtDiskCache(cache_.path()).FileFor(KeyOf("art"));
  Draw(cache_.path());
  const fs::path elsewhere = cache_.path() / "elsewhere";
  fs::copy_file(file, elsewhere);
  struct Case {
    const char* what;
    void (*make)(const fs::path& file, const fs::path& elsewhere);
  } cases[] = {
      {"fifo", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"link to a good file", [](const fs::path& f, const fs::path& to) { fs::create_symlink(to, f); }},
      {"folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(file);
    c.make(file, elsewhere);
    Run run = Draw(cache_.path());
    EXPECT_EQ(run.fromDisk, 0u);
    EXPECT_TRUE(ColorNear(run.centre, kArtColour, 2));
  }
}

TEST_F(ArtOnDisk, AFileForOtherArtOrAnotherSizeIsNotUsed) {
  // A well-formed file under this picture's name, written for another key:
  // a hash collision, an edited file of the same length, a renamed file.
  struct Case {
    const char* what;
    ArtKey (*other)(ArtKey);
  } cases[] = {
      {"another SVG",
       [](ArtKey k) {
         k.svgHash += 1;
         return k;
       }},
      {"an SVG of another length",
       [](ArtKey k) {
         k.svgBytes += 1;
         return k;
       }},
      {"another size",
       [](ArtKey k) {
         k.w = k.h = kSide + 1;
         return k;
       }},
  };
  ArtDiskCache disk(cache_.path());
  const ArtKey key = KeyOf("art");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ArtKey other = c.other(key);
    SurfacePtr red(SDL_CreateRGBSurfaceWithFormat(0, other.w, other.h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(red.get(), nullptr, 0xffff0000);
    ASSERT_TRUE(test::Done(disk.Save(other, red.get())));
    fs::rename(disk.FileFor(other), disk.FileFor(key));
    EXPECT_FALSE(disk.Load(key).surface);
    Run run = Draw(cache_.path());
    EXPECT_EQ(run.fromDisk, 0u);
    EXPECT_TRUE(ColorNear(run.centre, kArtColour, 2));
    EXPECT_TRUE(run.lines.empty()) << run.lines[0];  // an old file is no fault
    EXPECT_EQ(Draw(cache_.path()).fromDisk, 1u);
  }
}

TEST_F(ArtOnDisk, AFolderThatCannotBeWrittenIsReportedOnceAndArtIsStillDrawn) {
  WriteFile(cache_ / "file", "x");
  const fs::path cases[] = {cache_ / "file", cache_ / "file" / "sub"};
  for (const fs::path& dir : cases) {
    SCOPED_TRACE(dir.string());
    Run run = Draw(dir, {"art", "other", "art"});
    EXPECT_TRUE(ColorNear(run.centre, kArtColour, 2));
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_NE(run.lines[0].find("[warning] art cache folder " + dir.string() + " cannot be"), std::string::npos)
        << run.lines[0];
  }
}

TEST(ArtDiskCacheTrim, KeepsTheRecentlyUsedFilesWithinTheBudgetAndDropsTheUnused) {
  TempDir dir;
  constexpr int kPix = 16;
  ArtDiskCache writer(dir.path());
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, kPix, kPix, 32, SDL_PIXELFORMAT_ARGB8888));
  const auto now = fs::file_time_type::clock::now();
  std::vector<ArtKey> keys;
  for (uint64_t i = 0; i < 5; ++i) {
    keys.push_back({i + 1, 100, kPix, kPix});
    ASSERT_TRUE(test::Done(writer.Save(keys.back(), s.get())));
    fs::last_write_time(writer.FileFor(keys.back()), now - std::chrono::hours(5 - i));  // 0 oldest
  }
  // Not loaded for over a month: dropped whatever the budget.
  fs::last_write_time(writer.FileFor(keys[4]), now - std::chrono::hours(24 * 31));
  const std::uintmax_t file = fs::file_size(writer.FileFor(keys[0]));
  ArtDiskCache disk(dir.path(), 2 * file + file / 2);
  WriteFile(dir / "notes.txt", std::string(4 * file, 'x'));  // not the cache's: left alone
  WriteFile(dir / "abandoned.art.tmp.1.1", "x");
  fs::last_write_time(dir / "abandoned.art.tmp.1.1", now - std::chrono::hours(1));
  WriteFile(dir / "writing.art.tmp.2.1", "x");  // another run may be writing it now
  ASSERT_TRUE(disk.Load(keys[0]).surface);      // used: now the newest

  disk.Trim();
  EXPECT_TRUE(fs::exists(disk.FileFor(keys[0])));
  EXPECT_FALSE(fs::exists(disk.FileFor(keys[1])));
  EXPECT_FALSE(fs::exists(disk.FileFor(keys[2])));
  EXPECT_TRUE(fs::exists(disk.FileFor(keys[3])));
  EXPECT_FALSE(fs::exists(disk.FileFor(keys[4])));
  EXPECT_TRUE(fs::exists(dir / "notes.txt"));
  EXPECT_FALSE(fs::exists(dir / "abandoned.art.tmp.1.1"));
  EXPECT_TRUE(fs::exists(dir / "writing.art.tmp.2.1"));
}

// A file written by the previous layout (the raw rows after a 64-byte header
// of version 1) is a quiet miss, then replaced; art is stored compressed.
TEST_F(ArtOnDisk, AFileOfTheOldLayoutIsAMissAndArtIsStoredCompressed) {
  const fs::path file = ArtDiskCache(cache_.path()).FileFor(KeyOf("art"));
  const ArtKey key = KeyOf("art");
  std::string old(64, '\0');
  const char magic[8] = {'O', 'V', 'R', 'A', 'R', 'T', '\r', '\n'};
  const uint32_t fields[] = {1, 0, static_cast<uint32_t>(kSide), static_cast<uint32_t>(kSide), SDL_PIXELFORMAT_ARGB8888,
                             0};
  std::memcpy(old.data(), magic, 8);
  std::memcpy(old.data() + 8, fields, sizeof fields);
  std::memcpy(old.data() + 32, &key.svgHash, 8);
  std::memcpy(old.data() + 40, &key.svgBytes, 8);
  const std::string rows(kSide * kSide * 4, '\x7f');
  const uint64_t rowsHash = HashBytes(rows), headerHash = HashBytes(old.data(), 56);
  std::memcpy(old.data() + 48, &rowsHash, 8);
  std::memcpy(old.data() + 56, &headerHash, 8);
  fs::create_directories(cache_.path());
  WriteFile(file, old + rows);

  Run run = Draw(cache_.path());
  EXPECT_EQ(run.fromDisk, 0u);
  EXPECT_TRUE(ColorNear(run.centre, kArtColour, 2));
  EXPECT_TRUE(run.lines.empty()) << run.lines[0];
  EXPECT_LT(fs::file_size(file), rows.size() / 4) << "one flat colour packs to far less than its rows";
  EXPECT_EQ(Draw(cache_.path()).fromDisk, 1u);
}

}  // namespace
}  // namespace ovr::test
