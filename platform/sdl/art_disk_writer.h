#pragma once
// Writes rasterised art to the disk cache on a thread of its own, so that
// compressing and writing a picture (a few ms for a full-window backdrop)
// never sits inside a frame. Pictures are queued as surfaces and handed to
// the thread by Release, which the owner calls once a frame is done. A
// surface queued may be one the owner still draws from (its reference count
// raised), as long as its pixels do not change: the thread only reads them,
// and surfaces are freed on the owner's thread (in Release and on
// destruction), never on the writer's. A picture still queued when the game
// quits or crashes is only a cache entry lost: the next run rasterises it again.
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/outcome.h"
#include "platform/sdl/art_disk_cache.h"
#include "platform/sdl/sdl_ptr.h"

namespace ovr {

class ArtDiskWriter {
 public:
  explicit ArtDiskWriter(ArtDiskCache& disk) : disk_(disk) {}
  // Writes what was released and waits for it; what was never released is dropped.
  ~ArtDiskWriter();
  ArtDiskWriter(const ArtDiskWriter&) = delete;
  ArtDiskWriter& operator=(const ArtDiskWriter&) = delete;

  // `surface` (32 bits a pixel) to be stored for `key`. Any thread.
  void Queue(const ArtKey& key, SurfacePtr surface, bool solid);
  // A copy of `surface`'s pixels, for art whose own pixels are about to go
  // (nullptr when it cannot be made: the picture is then not kept on disk).
  static SurfacePtr Copy(SDL_Surface* surface);
  // A second reference to `surface`, which must not change while queued.
  // The owner's thread only.
  static SurfacePtr Share(SDL_Surface* surface);
  // Lets the thread write what is queued so far (and trim the folder after),
  // and frees the surfaces written. The owner's thread.
  void Release();
  // Waits until everything released is written.
  void Wait();
  // What went wrong writing since the last call, for the owner to report.
  std::vector<std::string> TakeProblems();
  std::size_t queued() const;

 private:
  struct Job {
    ArtKey key;
    SurfacePtr surface;
    bool solid = false;
  };
  void Run();

  ArtDiskCache& disk_;
  mutable std::mutex m_;  // guards what follows
  std::condition_variable changed_;
  std::deque<Job> held_;             // queued, not released yet
  std::deque<Job> released_;         // for the thread
  std::vector<SurfacePtr> written_;  // to be freed on the owner's thread
  bool busy_ = false;                // the thread is writing one
  bool stopping_ = false;
  std::vector<std::string> problems_;
  std::thread thread_;
};

}  // namespace ovr
