#include "platform/focus.h"

#include <algorithm>
#include <cmath>

#include "platform/key_target.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {
namespace {

constexpr float kRowBand = 60;  // centres this close in height read as one row

// The button a tap on `hit` clicks: the nearest clickable one on it or above.
Element* ClickedBy(Element* hit) {
  for (Element* e = hit; e; e = e->parent())
    if (auto* b = e->GetComponent<Button>(); b && b->CanClick()) return e;
  return nullptr;
}

}  // namespace

bool Focus::Reachable(Element& button) {
  auto* b = button.GetComponent<Button>();
  if (!b || !b->CanClick() || !button.activeInScene()) return false;
  return ClickedBy(world_.input().HitTest(ScreenPointOf(world_, button))) == &button;
}

std::vector<Element*> Focus::Candidates() {
  std::vector<DrawItem> items;
  BuildDrawList(world_, items);
  struct Entry {
    Element* e;
    Vec2 at;
  };
  std::vector<Entry> found;
  for (const DrawItem& item : items)
    if (item.button && Reachable(*item.element)) found.push_back({item.element, ScreenPointOf(world_, *item.element)});
  std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
    const float rowA = std::floor(a.at.y / kRowBand), rowB = std::floor(b.at.y / kRowBand);
    if (rowA != rowB) return rowA < rowB;
    return a.at.x < b.at.x;
  });
  std::vector<Element*> out;
  out.reserve(found.size());
  for (const Entry& entry : found) out.push_back(entry.e);
  return out;
}

Element* Focus::StartCandidate(const std::vector<Element*>& candidates) {
  // The main action drawn on top wins (a dialog's over its screen's).
  Element* best = nullptr;
  std::vector<DrawItem> items;
  for (Element* e : candidates)
    if (e->GetComponent<FocusFirst>()) best = e;
  if (best) {
    BuildDrawList(world_, items);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      if (it->element->GetComponent<FocusFirst>() &&
          std::find(candidates.begin(), candidates.end(), it->element) != candidates.end())
        return it->element;
  }
  return candidates.empty() ? nullptr : candidates.front();
}

void Focus::Validate() {
  Element* now = focused_.get();
  if (now && Reachable(*now)) return;
  Element* next = StartCandidate(Candidates());
  focused_.reset(next);
  // Left with no main action to go to (the kitchen under a level's HUD), the
  // ring hides rather than jump to whatever button reads first.
  if (next && !next->GetComponent<FocusFirst>()) ringShown_ = false;
}

Element* Focus::focused() {
  Validate();
  return focused_.get();
}

void Focus::Move(int direction) {
  ringShown_ = true;
  Element* before = focused_.get();
  const bool wasValid = before && Reachable(*before);
  const std::vector<Element*> candidates = Candidates();
  if (candidates.empty()) {
    focused_.reset(nullptr);
  } else if (!wasValid) {
    focused_.reset(StartCandidate(candidates));  // the first key shows where the focus starts
  } else {
    const auto it = std::find(candidates.begin(), candidates.end(), before);
    const int n = static_cast<int>(candidates.size());
    const int at = it == candidates.end() ? 0 : static_cast<int>(it - candidates.begin());
    focused_.reset(candidates[static_cast<std::size_t>(((at + direction) % n + n) % n)]);
  }
  PlaceRing();
}

bool Focus::Press() {
  Element* e = focused();
  // A hidden ring on a button that is no main action: this key only shows
  // where the focus is, so nothing is pressed unseen.
  const bool seen = ringShown_ || (e && e->GetComponent<FocusFirst>());
  ringShown_ = true;
  PlaceRing();
  if (!e) return false;
  return seen ? world_.input().Click(*e) : true;
}

void Focus::EndFrame() {
  if (!ringShown_ && !ring_.get()) return;
  if (ringShown_) Validate();
  PlaceRing();
}

void Focus::PlaceRing() {
  Element* target = ringShown_ ? focused_.get() : nullptr;
  Element* ring = ring_.get();
  if (!target) {
    if (ring && ring->activeFlag()) ring->SetActive(false);
    return;
  }
  if (!ring) {
    ring = world_.CreateElement("FocusRing");
    world_.KeepAcrossLoads(ring);
    auto& canvas = ring->AddComponent<Canvas>();
    canvas.setSortingOrder(kRingOrder);
    canvas.setScreenSpace(true);
    auto& image = ring->AddComponent<Image>();
    image.setSprite("focus_ring");
    image.setRaycastTarget(false);
    ring_.reset(ring);
  }
  const Rect r = WorldRect(*target);
  const float scale = InScreenSpace(*target) ? 1.0f : 1.0f / world_.input().camera().Scale();
  const Vec2 at = ScreenPointOf(world_, *target);
  const Vec3 pos{at.x, at.y, 0};
  const Vec2 size{r.w * scale + 2 * kRingMargin, r.h * scale + 2 * kRingMargin};
  if (ring->localPosition().x != pos.x || ring->localPosition().y != pos.y) ring->setLocalPosition(pos);
  if (ring->size().x != size.x || ring->size().y != size.y) ring->setSize(size);
  if (!ring->activeFlag()) ring->SetActive(true);
}

}  // namespace ovr
