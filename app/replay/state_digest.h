#pragma once
// The digest of a world's state that a recording keeps every kDigestFrames
// steps and at its end, and that playback compares: 64-bit FNV-1a over
//   - the saved store (every key and value),
//   - the clocks (real and game microseconds, the time scale),
//   - every element of the loaded scenes in tree order, with the fields the
//     driver's `get` reports (path, name, tag, shown flags, child count, text,
//     fill, sprite, colour, button flags, position, scale, component types).
// It leaves out what only a window has or what does not decide the game: the
// window's size and full-screen state, the renderer's textures and art
// cache, the sounds heard (the audio device), the log, and the pointer's
// hover position while no button is held.
#include <cstdint>
#include <string>

namespace ovr {
class World;
}

namespace ovr::replay {

uint64_t StateDigest(World& world);

// "0123456789abcdef": the digest as 16 hex digits.
std::string DigestText(uint64_t digest);

}  // namespace ovr::replay
