#pragma once
// A short queue of positive ids in the order they were added, 0 marking an
// empty slot. The arrival queue (customerOrder) and the plate queue
// (RecipeOrder) share it.
#include <string_view>
#include <vector>

namespace ovr {

class Log;

// Appends id at slot `counter`. A full queue logs an error and keeps its
// contents (nothing is written past the last slot).
void QueueAdd(std::vector<int>& slots, int& counter, int id, Log& log, std::string_view queue);
// Removes the last slot holding id and closes the gap. An id that is not
// queued logs a warning and changes nothing (the head stays queued).
void QueueRemove(std::vector<int>& slots, int& counter, int id, Log& log, std::string_view queue);

}  // namespace ovr
