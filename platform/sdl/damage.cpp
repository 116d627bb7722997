/*
 * Compares two frames' lists of painted items and yields the few rectangles to draw again. Find
 * pairs items by key, lets KeepOrder pick out those whose stacking order held, and collects the
 * old and new bounds of everything else. MergeRects then reduces the list to the allowed count,
 * and TakeInexactWhole widens it around items that must not be cut. The finder's vectors are
 * scratch space refilled by each Find, so one finder must not be used by two threads at once.
 */
#include "platform/sdl/damage.h"

#include <algorithm>
#include <limits>

namespace ovr {
namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

int64_t AreaOf(const SDL_Rect& r) { return Empty(r) ? 0 : static_cast<int64_t>(r.w) * r.h; }

// Sharing an edge or corner is enough: x 0..10 and a rectangle starting at x = 10 touch, though
// Intersects is false for them.
bool Touch(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Joins touching rectangles until none touch; true when any were joined.
bool JoinTouching(std::vector<SDL_Rect>& rects) {
  bool any = false;
  // A grown rectangle may reach one that an earlier comparison passed over, so passes repeat until
  // one joins nothing.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size();) {
        if (Touch(rects[i], rects[j])) {
          rects[i] = Union(rects[i], rects[j]);
          // j stays put, as the next rectangle has moved into its place.
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          joined = any = true;
        } else {
          ++j;
        }
      }
  }
  return any;
}

}  // namespace

void Footprint::Add(const SDL_Rect& r, bool exactDraw) {
  if (Empty(r)) return;
  bounds = Empty(bounds) ? r : Union(bounds, r);
  // One inexact drawing makes the whole item inexact for good. Empty rectangles return above and
  // do not count.
  exact = exact && exactDraw;
}

bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

bool Intersects(const SDL_Rect& a, const SDL_Rect& b) { return !Empty(Intersection(a, b)); }

// Expects two non-empty rectangles; an empty one would still stretch the box to its position.
SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

int64_t Area(const std::vector<SDL_Rect>& rects) {
  int64_t sum = 0;
  for (const SDL_Rect& r : rects) sum += AreaOf(r);
  return sum;
}

void MergeRects(std::vector<SDL_Rect>& rects, std::size_t maxRects) {
  std::erase_if(rects, [](const SDL_Rect& r) { return Empty(r); });
  // A limit of 0 is treated as 1, because the pair search below needs at least two rectangles.
  maxRects = std::max<std::size_t>(maxRects, 1);
  // Joining costs the square of the count: far too many changes (a new
  // screen) take their bounding box, which is then most likely drawn whole.
  const std::size_t kTooMany = 16 * maxRects;
  auto boundingBox = [&rects] {
    SDL_Rect box = rects.front();
    for (const SDL_Rect& r : rects) box = Union(box, r);
    rects.assign(1, box);
  };
  if (rects.size() > kTooMany) return boundingBox();
  JoinTouching(rects);
  if (rects.size() > 4 * maxRects) return boundingBox();
  while (rects.size() > maxRects) {
    std::size_t bi = 0, bj = 1;
    int64_t best = std::numeric_limits<int64_t>::max();
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        // Two 10 x 10 squares 10 pixels apart in a row have a 30 x 10 union, so joining them
        // wastes 300 - 200 = 100. The areas can be subtracted simply because no two rectangles
        // overlap at this point.
        int64_t waste = AreaOf(Union(rects[i], rects[j])) - AreaOf(rects[i]) - AreaOf(rects[j]);
        if (waste < best) best = waste, bi = i, bj = j;
      }
    rects[bi] = Union(rects[bi], rects[bj]);
    // bj is greater than bi, so erasing it leaves the joined rectangle's index valid.
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    JoinTouching(rects);  // the larger rectangle may reach others now
  }
}

void TakeInexactWhole(std::vector<SDL_Rect>& rects, const std::vector<Footprint>& items, const SDL_Rect& canvas,
                      std::size_t maxRects) {
  for (bool grew = true; grew;) {
    grew = false;
    for (SDL_Rect& r : rects)
      for (const Footprint& item : items) {
        if (item.exact) continue;
        SDL_Rect b = Intersection(item.bounds, canvas);
        if (Empty(b) || !Intersects(r, b) || Contains(r, b)) continue;
        r = Union(r, b);
        grew = true;
      }
    // Merging can create a rectangle that cuts another inexact item, hence the further pass.
    // Rectangles only grow or join, so the passes come to an end.
    if (grew) MergeRects(rects, maxRects);
  }
}

// Two items that swapped order cannot both be in an increasing run, so at least one is redrawn,
// which repaints their overlap. For match_ {2, 0, 1}, items 1 and 2 stay in order and item 0
// counts as moved.
void DamageFinder::KeepOrder() {
  // Patience sorting over the matched items in `now`'s order.
  tails_.clear();
  // tails_[k] is the item ending the best run of length k + 1, the one with the smallest index in
  // `before`; links_ leads from each item to its predecessor in the run.
  links_.assign(match_.size(), kNone);
  for (std::size_t i = 0; i < match_.size(); ++i) {
    if (match_[i] == kNone) continue;
    auto pos = std::lower_bound(tails_.begin(), tails_.end(), match_[i],
                                [this](std::size_t item, std::size_t m) { return match_[item] < m; });
    if (pos != tails_.begin()) links_[i] = *(pos - 1);
    if (pos == tails_.end())
      tails_.push_back(i);
    else
      *pos = i;
  }
  inOrder_.assign(match_.size(), false);
  // Walks back from the end of the longest run.
  for (std::size_t i = tails_.empty() ? kNone : tails_.back(); i != kNone; i = links_[i]) inOrder_[i] = true;
}

void DamageFinder::Find(const std::vector<Footprint>& before, const std::vector<Footprint>& now,
                        const std::function<bool(std::size_t, std::size_t)>& same, const SDL_Rect& canvas,
                        std::size_t maxRects, std::vector<SDL_Rect>& out) {
  out.clear();
  index_.clear();
  // With a repeated key the first item wins. Later ones in `before` stay unused and count as gone;
  // later ones in `now` find the entry used and count as new.
  for (std::size_t j = 0; j < before.size(); ++j) index_.try_emplace(before[j].key, j);
  used_.assign(before.size(), false);
  match_.assign(now.size(), kNone);
  for (std::size_t i = 0; i < now.size(); ++i) {
    auto it = index_.find(now[i].key);
    if (it == index_.end() || used_[it->second]) continue;
    used_[it->second] = true;
    match_[i] = it->second;
  }
  KeepOrder();
  auto add = [&](const SDL_Rect& r) {
    SDL_Rect c = Intersection(r, canvas);
    if (!Empty(c)) out.push_back(c);
  };
  for (std::size_t i = 0; i < now.size(); ++i) {
    const std::size_t j = match_[i];
    if (j == kNone) {
      add(now[i].bounds);
      continue;
    }
    const Footprint &b = before[j], &n = now[i];
    // `same` comes last, so it is asked only about pairs whose order, exactness and bounds already
    // agree.
    bool unchanged = inOrder_[i] && b.exact == n.exact && b.bounds.x == n.bounds.x && b.bounds.y == n.bounds.y &&
                     b.bounds.w == n.bounds.w && b.bounds.h == n.bounds.h && same(j, i);
    if (unchanged) continue;
    // The old place must show what lay beneath, and the new one the item itself.
    add(b.bounds);
    add(n.bounds);
  }
  for (std::size_t j = 0; j < before.size(); ++j)
    if (!used_[j]) add(before[j].bounds);
  MergeRects(out, maxRects);
  // Checks `now` only, since those are the items that will be drawn.
  TakeInexactWhole(out, now, canvas, maxRects);
}

}  // namespace ovr
