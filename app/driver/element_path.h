#pragma once
// Addressing elements by path. A path is "/"-separated element names from
// the top of the loaded scenes (the active scene's top elements come first,
// then those that survive scene loads; a leading "/" is allowed). A segment
// "**" matches any number of levels, including none; "Name[k]" picks the
// k-th (from 0) of the siblings called Name.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ovr {
class Element;
class World;
}  // namespace ovr

namespace ovr::driver {

struct PathSegment {
  bool anyDepth = false;  // "**"
  std::string name;
  std::optional<std::size_t> index;
};

// Throws a malformed-command error for an empty path, an empty segment or
// more than eight "**" segments.
std::vector<PathSegment> ParsePath(std::string_view path);

// The top elements of every loaded scene, in tree order.
std::vector<Element*> TopElements(World& world);
// The element's children, or the top elements for nullptr.
std::vector<Element*> ChildrenOf(World& world, const Element* e);
// Every element of the loaded scenes in tree order (depth first, parents first).
std::vector<Element*> AllElements(World& world);

// Every element the path matches, in tree order, without repeats.
std::vector<Element*> Match(World& world, const std::vector<PathSegment>& path);

// A path that addresses exactly this element: names, with "[k]" where
// siblings share the name.
std::string PathOf(World& world, const Element& e);

// The single element at `path`. Throws a malformed-command error when the
// path matches nothing (naming the deepest part that did match and its
// children) or more than one element (listing up to ten, also as "matches").
Element& Resolve(World& world, std::string_view path);

// Why `hits`, the matches of `segments` (parsed from `path`), are not
// exactly one element: the text of Resolve's error.
std::string NotOneElement(World& world, std::string_view path, const std::vector<PathSegment>& segments,
                          const std::vector<Element*>& hits);

// A malformed-command error for `hits` that are not exactly one element,
// listing up to ten matches as "matches".
[[noreturn]] void FailNotOneElement(World& world, std::string_view path, const std::vector<PathSegment>& segments,
                                    const std::vector<Element*>& hits);

}  // namespace ovr::driver
