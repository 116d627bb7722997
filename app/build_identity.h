#pragma once
// The build identity the executable and its SDL module share. The module
// carries it in an ELF note (kept by strip, read from the file before the
// module is loaded); the executable holds it as a constant. A module from
// another build (a Sanitize module beside a Release game, an older copy) or
// one whose note was damaged is refused before any of its code runs.
#include <cstdint>
#include <string_view>

#include "ovr_build_identity.h"

namespace ovr {

inline constexpr std::string_view kBuildIdentity = OVR_BUILD_IDENTITY;
inline constexpr std::size_t kBuildIdentitySize = 32;
static_assert(kBuildIdentity.size() == kBuildIdentitySize);

// The note's owner name and type.
inline constexpr std::string_view kIdentityNoteName{"OvenRush", 9};  // with its terminating zero
inline constexpr uint32_t kIdentityNoteType = 1;

// An ELF note as the linker lays it out: sizes, type, the name padded to 4
// bytes, the description (the identity, no terminator).
struct IdentityNote {
  uint32_t nameSize = static_cast<uint32_t>(kIdentityNoteName.size());
  uint32_t descSize = static_cast<uint32_t>(kBuildIdentitySize);
  uint32_t type = kIdentityNoteType;
  char name[12] = {};
  char desc[kBuildIdentitySize] = {};
};

constexpr IdentityNote MakeIdentityNote() {
  IdentityNote note;
  for (std::size_t i = 0; i < kIdentityNoteName.size(); ++i) note.name[i] = kIdentityNoteName[i];
  for (std::size_t i = 0; i < kBuildIdentitySize; ++i) note.desc[i] = kBuildIdentity[i];
  return note;
}

}  // namespace ovr
