/*
 * Reduces a world to one 64-bit number, so that two runs can be compared by it. The order of
 * feeding is part of the result: changing it, or a field of ElementState, makes existing
 * recordings differ.
 */
#include "app/replay/state_digest.h"

#include <bit>
#include <cstdio>
#include <vector>

#include "app/driver/element_state.h"
#include "platform/element.h"
#include "platform/world.h"

namespace ovr::replay {

namespace {

class Fnv {
 public:
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h_ ^= p[i];
      h_ *= 0x100000001b3ull;
    }
  }
  void Text(const std::string& s) {
    // The length goes first to mark the boundary: "ab", "c" and "a", "bc" would otherwise feed the
    // same bytes.
    U64(s.size());
    Bytes(s.data(), s.size());
  }
  void U64(uint64_t v) { Bytes(&v, sizeof v); }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t StateDigest(World& world) {
  Fnv fnv;
  for (const auto& [key, value] : world.store().All()) {
    fnv.Text(key);
    // Through uint32_t there is no sign extension: -1 is hashed as 4294967295.
    fnv.U64(static_cast<uint32_t>(value));
  }
  fnv.U64(static_cast<uint64_t>(world.clock().realMicros()));
  fnv.U64(static_cast<uint64_t>(world.clock().gameMicros()));
  fnv.U64(std::bit_cast<uint32_t>(world.clock().timeScale()));
  std::vector<const Element*> stack;
  for (Scene* scene : world.loadedScenes()) {
    stack.push_back(&scene->root());
    while (!stack.empty()) {
      const Element* e = stack.back();
      stack.pop_back();
      fnv.Text(driver::ElementState(world, *e).dump(-1, ' ', false, driver::Json::error_handler_t::replace));
      // Pushed last to first, so the first child is popped next and its subtree is finished before
      // its sibling.
      for (std::size_t i = e->childCount(); i-- > 0;) stack.push_back(e->GetChild(i));
    }
  }
  return fnv.value();
}

std::string DigestText(uint64_t digest) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(digest));
  return buf;
}

}  // namespace ovr::replay
