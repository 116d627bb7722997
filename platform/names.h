#pragma once
// Interned operation names: delayed calls and routines are keyed by a small
// integer so that scheduling and running them never allocates.
#include <cstdint>
#include <string>
#include <string_view>

namespace ovr {

using NameId = uint32_t;

// Returns the id of `name`, adding it on first use. Ids are stable for the run.
NameId InternName(std::string_view name);
// The text of an interned id ("" for an unknown id).
const std::string& NameText(NameId id);

}  // namespace ovr
