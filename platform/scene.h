#pragma once
// A loaded scene: a name, its build index, and an always-shown root
// container whose children are the scene's top elements.
#include <functional>
#include <memory>
#include <string>

namespace ovr {

class Element;
class World;

// Builds a scene's content under `stage`; the world shows it all at once
// afterwards, so every component of the scene is found by lookups made from
// any Awake.
using SceneBuilder = std::function<void(World&, Element& stage)>;

struct SceneDef {
  std::string name;
  SceneBuilder build;
};

class Scene {
 public:
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Element& root() const { return *root_; }

 private:
  friend class World;
  std::string name_;
  int buildIndex_ = -1;
  Element* root_ = nullptr;  // owned by the world
};

}  // namespace ovr
