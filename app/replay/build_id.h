#pragma once
// Which game made a recording or a crash report: the version, and the build
// id the linker wrote into the executable (its GNU build-id note, as hex).
#include <string>

namespace ovr::replay {

std::string GameVersion();
// "unknown" when the executable carries no build-id note.
const std::string& BuildId();

}  // namespace ovr::replay
