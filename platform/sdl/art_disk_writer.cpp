/*
 * Saves pictures to the disk cache on one background thread. Queue holds jobs back until Release
 * hands them over, starting the thread on first need; Run saves them with the mutex free, then
 * trims the folder. Surfaces come back through written_, and the next Release frees them on its
 * caller's thread.
 */
#include "platform/sdl/art_disk_writer.h"

#include <cstring>
#include <utility>

namespace ovr {

ArtDiskWriter::~ArtDiskWriter() {
  {
    std::lock_guard lock(m_);
    // Jobs already released are still written before the join returns; those only held are
    // dropped.
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ArtDiskWriter::Queue(const ArtKey& key, SurfacePtr surface, bool solid) {
  if (!disk_.enabled() || !surface) return;
  std::lock_guard lock(m_);
  held_.push_back({key, std::move(surface), solid});
}

SurfacePtr ArtDiskWriter::Copy(SDL_Surface* surface) {
  if (!surface || !surface->pixels || surface->format->BytesPerPixel != 4) return nullptr;
  SurfacePtr copy(SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, surface->format->format));
  if (!copy) return nullptr;
  const std::size_t rowBytes = static_cast<std::size_t>(surface->w) * 4u;
  for (int y = 0; y < surface->h; ++y)
    std::memcpy(static_cast<Uint8*>(copy->pixels) + y * copy->pitch,
                static_cast<const Uint8*>(surface->pixels) + y * surface->pitch, rowBytes);
  return copy;
}

SurfacePtr ArtDiskWriter::Share(SDL_Surface* surface) {
  if (!surface) return nullptr;
  ++surface->refcount;  // SDL_FreeSurface lowers it, and frees at zero
  return SurfacePtr(surface);
}

void ArtDiskWriter::Release() {
  // Outlives the lock below, so surfaces are freed with the mutex free. A shared surface's
  // refcount is a plain int, so the writer thread must not lower it.
  std::vector<SurfacePtr> written;
  {
    std::lock_guard lock(m_);
    written.swap(written_);
    if (held_.empty()) return;
    for (Job& job : held_) released_.push_back(std::move(job));
    held_.clear();
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
}

void ArtDiskWriter::Wait() {
  std::unique_lock lock(m_);
  // Jobs still held don't count: without a Release they stay unwritten after this returns.
  changed_.wait(lock, [this] { return released_.empty() && !busy_; });
}

std::vector<std::string> ArtDiskWriter::TakeProblems() {
  std::lock_guard lock(m_);
  return std::exchange(problems_, {});
}

std::size_t ArtDiskWriter::queued() const {
  std::lock_guard lock(m_);
  return held_.size() + released_.size() + (busy_ ? 1 : 0);
}

void ArtDiskWriter::Run() {
  std::unique_lock lock(m_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !released_.empty(); });
    if (released_.empty()) return;  // stopping, and all written
    // Stays set through the trim, so Wait also covers the job already taken off released_.
    busy_ = true;
    bool trim = false;
    while (!released_.empty()) {
      Job job = std::move(released_.front());
      released_.pop_front();
      lock.unlock();
      const Outcome saved = disk_.Save(job.key, job.surface.get(), job.solid);
      lock.lock();
      written_.push_back(std::move(job.surface));
      if (!saved) problems_.push_back(saved.reason());
      trim = true;
    }
    if (trim) {
      lock.unlock();
      disk_.Trim();
      lock.lock();
    }
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace ovr
