#pragma once
// A notification without arguments that any number of handlers can listen to.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ovr {

class Notification {
 public:
  using HandlerId = uint64_t;  // 0 is never handed out

  HandlerId Add(std::function<void()> handler) {
    handlers_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
  }
  void Remove(HandlerId id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  // Calls every handler in the order they were added; a handler may add or
  // remove handlers, which takes effect from the next raise.
  void Raise() const {
    auto copy = handlers_;
    for (auto& [id, fn] : copy) fn();
  }
  std::size_t size() const { return handlers_.size(); }

 private:
  std::vector<std::pair<HandlerId, std::function<void()>>> handlers_;
  HandlerId lastId_ = 0;
};

}  // namespace ovr
