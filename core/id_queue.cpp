/*
 * Keeps ids packed at the front of a fixed-size vector, with the caller's counter serving as both
 * fill level and next free slot.
 */
#include "core/id_queue.h"

#include <string>

#include "platform/log.h"

namespace ovr {

void QueueAdd(std::vector<int>& slots, int& counter, int id, Log& log, std::string_view queue) {
  if (counter < 0 || counter >= static_cast<int>(slots.size())) {
    log.Error("[level] " + std::string(queue) + " is full (" + std::to_string(slots.size()) + " slots); id " +
              std::to_string(id) + " not added");
    return;
  }
  slots[counter] = id;
  ++counter;
}

void QueueRemove(std::vector<int>& slots, int& counter, int id, Log& log, std::string_view queue) {
  int found = -1;
  for (int i = 0; i < static_cast<int>(slots.size()); ++i)
    if (slots[i] == id) found = i;
  if (found < 0) {
    log.Warning("[level] " + std::string(queue) + ": id " + std::to_string(id) + " is not queued; nothing removed");
    return;
  }
  // Later ids move one slot forward, keeping their order: removing 7 from 5, 7, 9, 0 with counter
  // 3 leaves 5, 9, 0, 0 and counter 2.
  for (std::size_t i = found; i + 1 < slots.size(); ++i) slots[i] = slots[i + 1];
  slots.back() = 0;
  if (counter > 0) --counter;
}

}  // namespace ovr
