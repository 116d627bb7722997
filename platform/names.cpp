#include "platform/names.h"

#include <deque>
#include <unordered_map>

namespace ovr {
namespace {

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct NameTable {
  std::unordered_map<std::string, NameId, StringHash, std::equal_to<>> ids;
  std::deque<std::string> texts;  // deque: references stay valid as it grows
};

// The table is a pure cache of strings (same text, same id), so sharing it
// across worlds cannot change any game behaviour.
NameTable& Table() {
  static NameTable table;
  return table;
}

}  // namespace

NameId InternName(std::string_view name) {
  NameTable& t = Table();
  auto it = t.ids.find(name);
  if (it != t.ids.end()) return it->second;
  NameId id = static_cast<NameId>(t.texts.size());
  t.texts.emplace_back(name);
  t.ids.emplace(t.texts.back(), id);
  return id;
}

const std::string& NameText(NameId id) {
  static const std::string empty;
  NameTable& t = Table();
  return id < t.texts.size() ? t.texts[id] : empty;
}

}  // namespace ovr
