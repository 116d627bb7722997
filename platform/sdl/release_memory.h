#pragma once
// Hands memory freed after a burst of work (rasterising art on several
// threads, synthesising the clips) back to the system. glibc keeps such
// memory in per-thread pools otherwise, and a game idling on one screen
// should not hold on to what drew it.
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ovr {

// Buffers from 256 KiB up (surfaces of rasterised art, PCM of clips) get
// their own mappings, given back the moment they are freed. glibc would
// otherwise raise this bar after the first large free and keep such buffers
// in its pools.
inline void MapLargeBuffersSeparately() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

inline void ReleaseFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace ovr
