// The dustbin: a tap throws the remembered item away; its animator's rebind
// plays the reaction (the lid opens and the bin wobbles).
#include "content/level/kitchen_parts.h"
#include "content/screens/widgets.h"
#include "level/dustbin_marker.h"
#include "level/dustbin_reaction.h"

namespace ovr::kitchen {
namespace {

constexpr Vec2 kBinSize{112, 144};  // 140 x 180 art
constexpr const char* kReaction = "Trash";
constexpr float kReactionSeconds = 0.6f;

void PlayReaction(Element& bin, float t) {
  bin.GetComponent<Image>()->setSprite(t < 0.85f ? "dustbin_open" : "dustbin");
  const float wobble = t < 1.0f ? 0.08f * (1.0f - t) * (t < 0.5f ? 1.0f : -1.0f) : 0.0f;
  bin.setLocalScale({1 + wobble, 1 - wobble, 1});
}

}  // namespace

Element* BuildDustbin(World& world, Element& parent, Vec3 pos) {
  Element* bin = screens::MakePicture(world, parent, "DustBin", "dustbin", pos, kBinSize);
  bin->GetComponent<Image>()->setRaycastTarget(true);
  bin->AddComponent<Button>();
  bin->AddComponent<Animation>().AddClip(kReaction, AnimationClip{kReactionSeconds, &PlayReaction});
  // The outline over what the dustbin would take, drawn over the kitchen.
  Element* outline = screens::MakePicture(world, parent, "DustbinPick", "dustbin_pick", {}, {100, 100});
  outline->GetComponent<Image>()->setRaycastTarget(false);
  outline->SetActive(false);
  bin->AddComponent<DustbinMarker>().outline = outline;
  auto& reaction = bin->AddComponent<DustbinReaction>();
  reaction.clip = kReaction;
  reaction.Watch(bin->AddComponent<Animator>());
  return bin;
}

}  // namespace ovr::kitchen
