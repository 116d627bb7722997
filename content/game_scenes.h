#pragma once
// The game's scenes, registered in one place: the program calls this once
// after making the world, and it leaves the first scene loaded.

namespace ovr {

class World;

// Build index of the demo scene (not part of the game's flow).
inline constexpr int kDemoSceneIndex = 9;

void RegisterGameScenes(World& world);

}  // namespace ovr
