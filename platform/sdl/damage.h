#pragma once
// Which parts of the output two frames' draw lists paint differently, so that
// only those rectangles are drawn again and presented.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace ovr {

// Where one drawn item paints, in output pixels. `exact`: every drawing of it
// is a 1:1 copy or a rectangle fill, whose pixels do not depend on the clip
// rectangle; other drawing (stretched, rotated, mirrored, triangles) rounds
// differently when clipped, so a redrawn area that cuts it must take it whole.
struct Footprint {
  const void* key = nullptr;  // the item's identity across frames
  SDL_Rect bounds{0, 0, 0, 0};
  bool exact = true;

  void Add(const SDL_Rect& r, bool exactDraw);
};

bool Empty(const SDL_Rect& r);
bool Intersects(const SDL_Rect& a, const SDL_Rect& b);
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b);
SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b);
int64_t Area(const std::vector<SDL_Rect>& rects);

class DamageFinder {
 public:
  // The rectangles of `now`'s output, within `canvas`, whose pixels may
  // differ from `before`'s: items gone, new, changed (`same(b, n)` is false
  // for the item at b in `before` and n in `now`), moved, or drawn in another
  // order relative to the others. The rectangles come merged (none overlap
  // or touch), at most `maxRects` of them, and each contains whole every
  // inexact item it meets. Empty when the two frames paint the same.
  void Find(const std::vector<Footprint>& before, const std::vector<Footprint>& now,
            const std::function<bool(std::size_t, std::size_t)>& same, const SDL_Rect& canvas, std::size_t maxRects,
            std::vector<SDL_Rect>& out);

 private:
  // Flags the matched items that keep their relative order: the longest
  // run of them whose indices in `before` increase.
  void KeepOrder();

  std::unordered_map<const void*, std::size_t> index_;
  std::vector<std::size_t> match_;  // per item of `now`: its index in `before`, or npos
  std::vector<bool> used_, inOrder_;
  std::vector<std::size_t> tails_, links_;
};

// Joins overlapping or touching rectangles until none are left, then the
// pairs that waste least area until at most `maxRects` remain.
void MergeRects(std::vector<SDL_Rect>& rects, std::size_t maxRects);

// Grows each rectangle over the inexact items it cuts (each taken within
// `canvas`), merging again, until every inexact item is inside or outside.
void TakeInexactWhole(std::vector<SDL_Rect>& rects, const std::vector<Footprint>& items, const SDL_Rect& canvas,
                      std::size_t maxRects);

}  // namespace ovr
