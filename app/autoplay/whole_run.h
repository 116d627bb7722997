#pragma once
// Whole runs (see autoplay.h): one player's save grown from a fresh install.
#include <iosfwd>

#include "app/autoplay/autoplay.h"

namespace ovr::autoplay {

// True when `levels` can be a whole run: 1, 2, ... up to some level.
bool WholeRunLevels(const std::vector<int>& levels);

// Plays o.runs whole runs of o.levels; one JSON line a try at a level and a
// summary. Returns 1 when the game failed (a screen could not be reached or
// a level did not end), else 0.
int RunWholeRuns(const RunOptions& o, std::ostream& out);

}  // namespace ovr::autoplay
