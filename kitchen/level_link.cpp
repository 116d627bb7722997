#include "kitchen/level_link.h"

#include "platform/world.h"

namespace ovr {
namespace {

LevelLink* g_current = nullptr;

// Each world is a new run: no link survives from the previous one.
void ResetLink() { g_current = nullptr; }
const bool g_hooked = (World::AddResetHook(&ResetLink), true);

}  // namespace

LevelLink* LevelLink::Current() { return g_current; }

void LevelLink::Register(LevelLink* link) {
  (void)g_hooked;
  g_current = link;
}

void LevelLink::Unregister(LevelLink* link) {
  if (g_current == link) g_current = nullptr;
}

}  // namespace ovr
