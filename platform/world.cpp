/*
 * Runs the element tree: scenes, activation, frame steps, timers and destruction. A step follows
 * the settings, runs queued Starts, moves both clocks through the due timers, calls the ready
 * Updates, runs the Starts queued meanwhile, then frees what was marked for destruction and
 * finally loads a requested scene. Destroy only marks and queues, so pointers held during the
 * update pass stay good until the flush. inStep_ refuses nested steps and puts off scene loads.
 * Activation walks share one scratch vector, each using the part above its own start.
 */
#include "platform/world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/ad_service_simulated.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/large_text_box.h"
#include "platform/log.h"
#include "platform/log_line.h"
#include "platform/random.h"
#include "platform/setting_keys.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "platform/url_opener.h"

namespace ovr {
namespace {
// Worlds made and not yet destroyed, newest last; the newest is current.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}

// Made on first use, so AddResetHook can be called from static initialisers in any order.
std::vector<void (*)()>& ResetHooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}
}  // namespace

void World::AddResetHook(void (*hook)()) { ResetHooks().push_back(hook); }
World* World::Current() { return LiveWorlds().empty() ? nullptr : LiveWorlds().back(); }

World::World(WorldServices services) : services_(std::move(services)) {
  if (!services_.log) {
    services_.log = std::make_unique<Log>();
    services_.log->SetEcho(false);
  }
  if (!services_.store) services_.store = std::make_unique<MemoryStore>();
  if (!services_.random) services_.random = std::make_unique<Random>(1);
  if (!services_.urls) services_.urls = std::make_unique<RecordingUrlOpener>();
  if (!services_.audio) services_.audio = std::make_unique<NullAudioBackend>();
  if (!services_.settings) services_.settings = std::make_unique<Settings>();
  if (!services_.remoteConfig) services_.remoteConfig = std::make_unique<FileRemoteConfig>();
  if (services_.localeDir.empty()) services_.localeDir = BuildTreeLocaleDir();
  input_ = std::make_unique<Input>(*this);
  ads_ = std::make_unique<SimulatedAdService>(*this);
  // Run before this world joins the list: Current() inside a hook still gives the earlier world,
  // or null.
  for (auto hook : ResetHooks()) hook();
  LiveWorlds().push_back(this);
  FollowSettings();  // the catalog is process-wide: each world sets its own

  // A holder outside the scenes with its active flag off; prefabs are built under it.
  stage_.reset(new Element(*this, "(stage)"));
  stage_->isContainer_ = true;
  stage_->activeFlag_ = false;
  NewScene("Persistent", -1);
  NewScene("Untitled", -1);  // goes to the front: the active scene
  pendingStarts_.reserve(256);
  updatables_.reserve(1024);
  activationScratch_.reserve(1024);
}

World::~World() {
  // The tree goes first, while the ad service exists and this world is still in the live list, so
  // destroy hooks can use both.
  TearDown();
  ads_.reset();
  auto& live = LiveWorlds();
  // Removed by value rather than popped, so worlds may be destroyed in any order.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void World::TearDown() {
  // Application quit: every component gets OnDisable and OnDestroy.
  tearingDown_ = true;
  for (auto& root : sceneRoots_) {
    // The list is read again on every round because a destroy hook may add or remove siblings.
    auto& kids = root->children_;
    while (!kids.empty()) DestroyNow(kids.back().get());
  }
  // Destroys queued by those hooks must run while the scenes and their roots still exist.
  FlushDestroys();
  sceneRoots_.clear();
  scenes_.clear();
  stage_.reset();
}

Scene* World::NewScene(std::string name, int index) {
  auto scene = std::make_unique<Scene>();
  scene->name_ = std::move(name);
  scene->buildIndex_ = index;
  auto root = std::unique_ptr<Element>(new Element(*this, ""));
  root->isContainer_ = true;
  // Set by hand: PropagateActivation treats an element without a parent as inactive, which would
  // keep the whole scene hidden.
  root->activeInScene_ = true;
  root->scene_ = scene.get();
  scene->root_ = root.get();
  sceneRoots_.push_back(std::move(root));
  Scene* raw = scene.get();
  // The newest scene goes to the front and is the active one; the persistent scene, made first,
  // stays last.
  scenes_.insert(scenes_.begin(), std::move(scene));
  return raw;
}

std::vector<Scene*> World::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

// ---------------------------------------------------------------- elements

Element* World::NewElement(std::string name) { return new Element(*this, std::move(name)); }

// The new element has no owner until Attach puts it into the parent's children_. A null parent
// means the active scene's root.
Element* World::CreateElement(std::string name, Element* parent) {
  Element* e = NewElement(std::move(name));
  Attach(e, parent ? parent : &activeScene().root());
  return e;
}

void World::Attach(Element* child, Element* parent) {
  parent->children_.emplace_back(child);
  child->parent_ = parent;
  // The scene is set for the whole subtree before activation, since the hooks run by
  // OnActivationChanged may ask for it.
  SetSceneRecursive(child, parent->scene_);
  MarkTreeChanged();
  OnActivationChanged(child);
}

void World::SetSceneRecursive(Element* e, Scene* s) {
  e->scene_ = s;
  for (auto& c : e->children_) SetSceneRecursive(c.get(), s);
}

Element* World::BuildFromPrefab(const Prefab& prefab, Element* parent) {
  Element* made = prefab(*this, *stage_);
  if (!made) return nullptr;
  // Moving the finished piece out of the stage lets it take its active state from the real parent,
  // once all of it exists.
  made->SetParent(parent ? parent : &activeScene().root());
  return made;
}

// Moves the whole top-level tree, not just e. DoLoadScene unloads only the front scene, so what
// hangs under the persistent root survives.
void World::KeepAcrossLoads(Element* e) {
  if (!e) return;
  Element* top = e;
  while (top->parent()) top = top->parent();
  if (top->scene_ == &persistentScene()) return;
  top->SetParent(&persistentScene().root());
}

Element* World::FindIn(Element* root, std::string_view path) const {
  // "Hud/Coins/Label" looks for "Hud" directly under the root and leaves "Coins/Label" to that
  // element's Find.
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  Element* top = root->FindChild(first);
  if (!top || slash == std::string_view::npos) return top;
  return top->Find(path.substr(slash + 1));
}

Element* World::Find(std::string_view path) const {
  for (auto& s : scenes_)
    if (Element* e = FindIn(s->root_, path)) return e;
  return nullptr;
}

Element* World::FindByTag(std::string_view tag) const {
  std::vector<Element*> stack;
  for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) stack.push_back((*it)->root_);
  // Depth-first in tree order, active scene first.
  std::reverse(stack.begin(), stack.end());
  std::vector<Element*> order;
  for (Element* r : stack) {
    std::vector<Element*> st{r};
    while (!st.empty()) {
      Element* e = st.back();
      st.pop_back();
      // An element waiting for destruction is passed over, but its children are still searched.
      if (!e->isContainer_ && e->tag_ == tag && !e->destroyRequested()) return e;
      // Pushed last to first, so that the first child is popped next and the order stays
      // depth-first.
      for (auto c = e->children_.rbegin(); c != e->children_.rend(); ++c) st.push_back(c->get());
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------- activation

void World::OnActivationChanged(Element* top) {
  // Pass 1 sets "active in the scene" for the whole subtree before any hook
  // runs, so lookups made from Awake/OnEnable see the final state. Pass 2
  // runs the hooks in tree order; hooks may change states again, and
  // SyncComponent is idempotent, so the outcome stays consistent.
  std::size_t begin = activationScratch_.size();
  activationScratch_.push_back(top);
  PropagateActivation(begin);
}

void World::PropagateActivation(std::size_t begin) {
  // The vector doubles as a queue: parents stand before their children, so a parent's new state is
  // known when the child reads it. Access is by index because push_back may move the storage.
  for (std::size_t i = begin; i < activationScratch_.size(); ++i) {
    Element* e = activationScratch_[i];
    Element* p = e->parent_;
    bool parentActive = p ? p->activeInScene_ : false;
    // The destroy mark hides an element only during teardown; otherwise it stays active until the
    // flush.
    e->activeInScene_ = e->activeFlag_ && parentActive && !(e->destroyRequested() && tearingDown_);
    for (auto& c : e->children_) activationScratch_.push_back(c.get());
  }
  for (std::size_t i = begin; i < activationScratch_.size(); ++i) {
    Element* e = activationScratch_[i];
    // The size is read on each round, since a hook may add components. A nested walk cuts the
    // scratch vector back to its own start, so the entries of this one remain.
    for (std::size_t k = 0; k < e->components_.size(); ++k) SyncComponent(e->components_[k].get());
  }
  activationScratch_.resize(begin);
}

void World::SyncComponent(Component* c) {
  if (c->destroyedHooksRun_) return;
  Element* e = c->element_;
  if (e->activeInScene_ && !c->awoken_) {
    // Set before the call, so a nested sync from Awake cannot wake it twice. Awake needs only an
    // active element; a disabled component gets it too.
    c->awoken_ = true;
    c->Awake();
  }
  // Worked out after Awake, which may have disabled the component or hidden its element.
  bool desired = e->activeInScene_ && c->enabled_;
  if (desired && !c->live_) {
    // live_ changes before the hook runs, so a sync started from inside OnEnable sees the new
    // state and does not repeat it.
    SetLive(c, true);
    c->OnEnable();
    if (!c->started_ && !c->startQueued_) QueueStart(c);
  } else if (!desired && c->live_) {
    SetLive(c, false);
    c->OnDisable();
  }
  // Routines belong to the element's life in the scene, not the enabled flag.
  if (!e->activeInScene_) c->StopAllRoutinesNow();
}

void World::RegisterComponent(Component* c) {
  auto& list = byType_[c->type_];
  // The slot lets UnregisterComponent remove the entry without a search.
  c->typeSlot_ = list.size();
  list.push_back(c);
  if (c->wantsUpdate_) AddUpdatable(c);
}

void World::AddUpdatable(Component* c) {
  // SIZE_MAX stands for "not in the list", so a second call changes nothing.
  if (c->updateSlot_ != SIZE_MAX) return;
  c->updateSlot_ = updatables_.size();
  updatables_.push_back(c);
  // One word holds 64 bits: the 65th entry makes 64 < 65 and adds a second word. Words are not
  // taken away when the list shrinks.
  if (updateReady_.size() * 64 < updatables_.size()) updateReady_.push_back(0);
  RefreshUpdateReady(c);
}

void World::SetUpdateReadyBit(std::size_t slot, bool ready) {
  // Slot 70 is bit 6 of word 1.
  const uint64_t bit = uint64_t{1} << (slot % 64);
  if (ready)
    updateReady_[slot / 64] |= bit;
  else
    updateReady_[slot / 64] &= ~bit;
}

void World::RefreshUpdateReady(Component* c) {
  // A component outside the update list holds SIZE_MAX and fails this test, so no bit is touched.
  if (c->updateSlot_ < updatables_.size()) SetUpdateReadyBit(c->updateSlot_, c->ShouldUpdate());
}

// The flags that ShouldUpdate reads change only here and in
// Component::SetUpdateIdle, each followed by a refresh of the ready bit.
void World::SetLive(Component* c, bool live) {
  c->live_ = live;
  RefreshUpdateReady(c);
}

void World::SetStarted(Component* c) {
  c->started_ = true;
  RefreshUpdateReady(c);
}

bool World::UpdateReadyBit(std::size_t slot) const { return (updateReady_[slot / 64] >> (slot % 64)) & 1; }

void World::CheckUpdateReadyBits() const {
#ifdef OVR_CHECK_READY_BITS
  // Compares each bit with a fresh ShouldUpdate and aborts at the first mismatch; without
  // OVR_CHECK_READY_BITS the function is empty.
  for (std::size_t i = 0; i < updatables_.size(); ++i) {
    const Component* c = updatables_[i];
    if (c->updateSlot_ == i && UpdateReadyBit(i) == c->ShouldUpdate()) continue;
    std::fprintf(stderr, "World: the update-ready bit of slot %zu (%s on '%s') is %d, but the component %s\n", i,
                 c->type_.name(), c->element_->Path().c_str(), int(UpdateReadyBit(i)),
                 c->updateSlot_ != i ? "sits in another slot"
                 : c->ShouldUpdate() ? "should update"
                                     : "should not");
    std::abort();
  }
#endif
}

void World::QueueStart(Component* c) {
  c->startQueued_ = true;
  pendingStarts_.emplace_back(c);
}

void World::RunStarts() {
  // The size is read again on each round, so a component made live by another's Start still starts
  // in this pass.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].get();
    if (!c) continue;
    // Cleared even if Start does not run now: a component disabled in the meantime can then be
    // queued again when it next goes live.
    c->startQueued_ = false;
    if (c->live_ && !c->started_ && !c->destroyedHooksRun_) {
      // Marked before the call; a Start that switches its own component off and on would otherwise
      // queue a second one.
      SetStarted(c);
      c->Start();
    }
  }
  pendingStarts_.clear();
}

// In list order, over the components whose ready bit is set; the bits are
// read afresh after every call, since an Update may enable, disable or
// destroy others. Those added during the pass wait for the next frame.
void World::RunUpdates() {
  CheckUpdateReadyBits();
  // Removals happen only when destructions are flushed, after the pass, so
  // the list only grows meanwhile and the first n entries stay in place.
  const std::size_t n = updatables_.size();
  for (std::size_t w = 0; w * 64 < n; ++w) {
    uint64_t done = 0;  // bits of this word already passed
    for (;;) {
      // With ready bits 10110, bit 1 runs first and done becomes 11; the next round sees 10100 and
      // runs bit 2. A bit already passed that is set again waits for the next frame.
      const uint64_t word = updateReady_[w] & ~done;
      if (word == 0) break;
      const int bit = std::countr_zero(word);
      const std::size_t i = w * 64 + static_cast<std::size_t>(bit);
      // Components added during the pass may have bits in the last word. Bits come in rising
      // order, so the first one at or past n ends the word.
      if (i >= n || i >= updatables_.size()) break;
      // For bit 63 the shift gives 0 and the subtraction wraps to all ones, which ends the word as
      // intended.
      done |= (uint64_t{2} << bit) - 1;  // this bit and those below it
      Component* c = updatables_[i];
      if (c->ShouldUpdate()) c->Update();
    }
  }
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Element* e) {
  // Null, scene roots, the stage and elements already marked are ignored, so an element is queued
  // once at most.
  if (!e || e->isContainer_ || e->destroyRequested()) return;
  e->markDestroyRequested();
  pendingElementDestroys_.emplace_back(e);
}

void World::Destroy(Component* c) {
  if (!c || c->destroyRequested()) return;
  c->markDestroyRequested();
  // Keeps the ready bit in agreement with ShouldUpdate after the mark.
  RefreshUpdateReady(c);
  pendingComponentDestroys_.emplace_back(c);
}

void World::FlushDestroys() {
  // Destroy hooks may destroy more; keep going until nothing is pending.
  while (!pendingElementDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    // Handles are read at their turn: a component already freed gives null and is skipped. Entries
    // added while the loop runs are still reached.
    for (std::size_t i = 0; i < pendingComponentDestroys_.size(); ++i)
      if (Component* c = pendingComponentDestroys_[i].get()) DestroyComponentNow(c);
    pendingComponentDestroys_.clear();
    for (std::size_t i = 0; i < pendingElementDestroys_.size(); ++i)
      if (Element* e = pendingElementDestroys_[i].get()) DestroyNow(e);
    pendingElementDestroys_.clear();
  }
}

void World::RunDestroyHooks(Element* e) {
  // The element's own components end before those of its children, and nothing in the subtree is
  // freed until all have ended.
  for (std::size_t k = 0; k < e->components_.size(); ++k) EndComponent(e->components_[k].get());
  for (std::size_t k = 0; k < e->children_.size(); ++k) RunDestroyHooks(e->children_[k].get());
}

void World::DestroyNow(Element* e) {
  e->markDestroyRequested();
  // Hidden first (OnDisable, routines stop), then OnDestroy, then freed.
  std::size_t begin = activationScratch_.size();
  activationScratch_.push_back(e);
  // The whole subtree reads as inactive before the first hook runs.
  for (std::size_t i = begin; i < activationScratch_.size(); ++i) {
    Element* x = activationScratch_[i];
    x->activeInScene_ = false;
    for (auto& c : x->children_) activationScratch_.push_back(c.get());
  }
  activationScratch_.resize(begin);
  RunDestroyHooks(e);
  // Looked up after the hooks, which may have changed the parent's child list.
  Element* parent = e->parent_;
  std::unique_ptr<Element> owned;
  if (parent) {
    auto& sib = parent->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [e](auto& p) { return p.get() == e; });
    if (it != sib.end()) {
      // Takes ownership out of the parent; the element is then freed through FreeElementTree and
      // not by the erase.
      owned = std::move(*it);
      sib.erase(it);
    }
  }
  MarkTreeChanged();
  FreeElementTree(std::move(owned));
}

void World::FreeElementTree(std::unique_ptr<Element> e) {
  if (!e) return;
  for (auto& child : e->children_) FreeElementTree(std::move(child));
  // Unregistered before they are freed, or the type and update lists would keep dangling pointers.
  for (auto& c : e->components_) UnregisterComponent(c.get());
  e->components_.clear();
}

// OnDisable (if live), routines stopped, OnDestroy once (if it woke), and
// no pending delayed call left behind.
void World::EndComponent(Component* c) {
  if (c->live_) {
    SetLive(c, false);
    c->OnDisable();
  }
  c->StopAllRoutinesNow();
  if (c->awoken_ && !c->destroyedHooksRun_) {
    // Set before the call, so ending the component again from inside OnDestroy does not run the
    // hook twice.
    c->destroyedHooksRun_ = true;
    c->OnDestroy();
  }
  // Also marks a component that never woke, so that SyncComponent and RunStarts leave it alone.
  c->destroyedHooksRun_ = true;
  c->StopAllRoutinesNow();  // OnDestroy may have started one
  scheduler_.CancelAllOf(c);
}

// Swap-removes the component from the type list and the update list.
void World::UnregisterComponent(Component* c) {
  auto& list = byType_[c->type_];
  if (c->typeSlot_ < list.size()) {
    list[c->typeSlot_] = list.back();
    list[c->typeSlot_]->typeSlot_ = c->typeSlot_;
    list.pop_back();
  }
  if (c->updateSlot_ < updatables_.size()) {
    const std::size_t last = updatables_.size() - 1;
    // Removing slot 2 of 5 moves the entry of slot 4 into slot 2, with its slot number and ready
    // bit, then clears bit 4. The order of updates may change by this. If the component is itself
    // the last, it is moved onto itself, which does no harm.
    updatables_[c->updateSlot_] = updatables_.back();
    updatables_[c->updateSlot_]->updateSlot_ = c->updateSlot_;
    SetUpdateReadyBit(c->updateSlot_, UpdateReadyBit(last));
    SetUpdateReadyBit(last, false);
    updatables_.pop_back();
  }
  // SIZE_MAX fails both range tests above, so a second call leaves the lists alone.
  c->typeSlot_ = c->updateSlot_ = SIZE_MAX;
  scheduler_.CancelAllOf(c);
}

void World::DestroyComponentNow(Component* c) {
  EndComponent(c);
  auto& comps = c->element_->components_;
  // Searched only now, because the hooks in EndComponent may have changed the list.
  auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
  if (it == comps.end()) return;
  // Keeps the component alive until the function returns, since UnregisterComponent still reads
  // it.
  std::unique_ptr<Component> owned = std::move(*it);
  comps.erase(it);
  UnregisterComponent(c);
  MarkTreeChanged();
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(int buildIndex, SceneDef def) { sceneDefs_[buildIndex] = std::move(def); }

int World::SceneIndexOf(std::string_view name) const {
  for (auto& [index, def] : sceneDefs_)
    if (def.name == name) return index;
  return -1;
}

void World::LoadScene(int buildIndex) {
  // Unloading during a step would free elements that are being walked. A later request in the same
  // step replaces the earlier one.
  if (inStep_) {
    pendingSceneLoad_ = buildIndex;
    return;
  }
  DoLoadScene(buildIndex);
}

void World::DoLoadScene(int buildIndex) {
  auto it = sceneDefs_.find(buildIndex);
  // Tested before anything is unloaded: with an unknown index the current scene stays.
  if (it == sceneDefs_.end()) {
    log().Error("No scene with build index " + std::to_string(buildIndex));
    return;
  }
  FlushDestroys();
  // Unload the active scene: everything but the persistent scene goes.
  Scene* old = scenes_.front().get();
  auto& kids = old->root_->children_;
  while (!kids.empty()) DestroyNow(kids.back().get());
  // The unload hooks may have queued more destroys; these run before the old scene and its root
  // go.
  FlushDestroys();
  auto rootIt = std::find_if(sceneRoots_.begin(), sceneRoots_.end(), [old](auto& r) { return r.get() == old->root_; });
  sceneRoots_.erase(rootIt);
  scenes_.erase(scenes_.begin());

  Scene* scene = NewScene(it->second.name, buildIndex);
  Element& root = *scene->root_;
  root.activeInScene_ = false;  // built hidden, shown in one go
  it->second.build(*this, root);
  root.activeInScene_ = true;
  std::size_t begin = activationScratch_.size();
  // All top-level elements enter a single walk, so the first Awake already sees its later siblings
  // as active. One walk per child would not give that.
  for (auto& c : root.children_) activationScratch_.push_back(c.get());
  PropagateActivation(begin);
  MarkTreeChanged();
}

// ---------------------------------------------------------------- time

void World::FollowSettings() {
  // An empty language_ marks the first call, which must go through whatever the version says.
  if (!language_.empty() && settings().version() == settingsSeen_) return;
  settingsSeen_ = settings().version();
  FollowTextSize();
  FollowLanguage();
}

void World::FollowTextSize() {
  const bool large = LargeText(settings());
  if (large == largeText_) return;
  largeText_ = large;
  for (LargeTextBox* box : ComponentsOfType<LargeTextBox>(true)) box->Apply(large);
}

void World::FollowLanguage() {
  std::string want = settings().Get(setting::kLanguage);
  // "auto" is English here: the window's start-up (app/main.cpp) puts the
  // system's language in its place, so headless runs never depend on it.
  if (want == setting::kLanguageAuto || want.empty()) want = std::string(kEnglish);
  if (want == language_) return;
  if (const Outcome used = UseLanguage(want, services_.localeDir); !used) {
    LogWarning(log(), "Language", used.reason() + "; the texts stay in English");
    // Storing the language actually in use means that a failed one is not tried again until the
    // settings change.
    want = std::string(kEnglish);
  }
  const bool first = language_.empty();
  language_ = want;
  if (first) return;  // nothing is built yet
  for (Text* t : ComponentsOfType<Text>(true)) t->Retranslate();
  MarkVisualChanged();
}

void World::Settle() {
  // Runs waiting Starts and destroys without moving the clocks or calling Update.
  if (inStep_) return;
  FollowSettings();
  inStep_ = true;
  RunStarts();
  FlushDestroys();
  CheckUpdateReadyBits();
  inStep_ = false;
  if (pendingSceneLoad_ >= 0) {
    // Reset before loading, so the same request is not carried out again by the next step.
    int idx = std::exchange(pendingSceneLoad_, -1);
    DoLoadScene(idx);
  }
}

void World::Step(double realSeconds) {
  if (inStep_) return;
  if (stepObserver_) stepObserver_->BeforeStep(realSeconds);
  RunStep(realSeconds);
  if (stepObserver_) stepObserver_->AfterStep();
}

void World::RunStep(double realSeconds) {
  FollowSettings();
  inStep_ = true;
  // Frame lengths like 1/60 s are not whole microseconds: carry the
  // remainder so that many steps add up to the real time they stand for.
  double exactDt = std::max(0.0, realSeconds) * 1e6 + realCarry_;
  // At 1/60 s the exact length is 16666.667: the steps come out as 16666, 16667 and 16667,
  // together 50000. The 1e-6 keeps a sum just under a whole number from losing a microsecond; the
  // carry below is then held at zero instead of going negative.
  int64_t dt = static_cast<int64_t>(std::floor(exactDt + 1e-6));
  realCarry_ = std::max(0.0, exactDt - static_cast<double>(dt));
  ++clock_.frame_;
  if (overlay_) {
    StepUnderOverlay(dt);
    return;
  }
  RunStarts();
  // Game time is measured across the timers and not computed from dt, because a timer may change
  // the scale on the way.
  int64_t g0 = clock_.game_;
  RunTimers(dt);
  // The frame time is bounded; the clocks above kept the whole step.
  const int64_t realFrame = std::min(dt, kMaxFrameMicros);
  // The cap follows the scale: at 0.5 a game frame is at most half of kMaxFrameMicros.
  const int64_t gameCap = static_cast<int64_t>(std::llround(static_cast<double>(kMaxFrameMicros) * clock_.scale_));
  const int64_t gameFrame = std::min(clock_.game_ - g0, std::max<int64_t>(gameCap, 0));
  clock_.gameDeltaUs_ = gameFrame;
  clock_.realDeltaUs_ = realFrame;
  clock_.delta_ = static_cast<float>(MicrosToSeconds(gameFrame));
  clock_.unscaledDelta_ = static_cast<float>(MicrosToSeconds(realFrame));
  reports_.RunDue(clock_.real_);
  RunUpdates();
  // Components that went live in a timer or an Update get their Start within the same frame.
  RunStarts();
  FlushDestroys();
  CheckUpdateReadyBits();
  input_->EndFrame();
  // Cleared before the load, which must not run inside a step.
  inStep_ = false;
  if (pendingSceneLoad_ >= 0) {
    int idx = std::exchange(pendingSceneLoad_, -1);
    DoLoadScene(idx);
  }
}

void World::StepUnderOverlay(int64_t dt) {
  // The game is covered: its clock, delayed calls and updates stand still.
  clock_.real_ += dt;
  // Timers and Starts do not run here, and a scene load requested now waits for the next uncovered
  // step or Settle. The real frame time is passed on without the usual cap.
  clock_.gameDeltaUs_ = 0;
  clock_.realDeltaUs_ = dt;
  clock_.delta_ = 0;
  clock_.unscaledDelta_ = static_cast<float>(MicrosToSeconds(dt));
  reports_.RunDue(clock_.real_);
  FlushDestroys();
  input_->EndFrame();
  inStep_ = false;
}

void World::SetAdService(std::unique_ptr<AdService> ads) {
  if (ads) ads_ = std::move(ads);
}

void World::SetApplicationFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  // Collected first: a handler may make or destroy components.
  std::vector<Handle<Component>> live;
  std::vector<Element*> stack;
  for (auto& root : sceneRoots_) stack.push_back(root.get());
  while (!stack.empty()) {
    Element* e = stack.back();
    stack.pop_back();
    for (auto& c : e->components_)
      if (c->live_ && !c->destroyRequested()) live.emplace_back(c.get());
    for (auto it = e->children_.rbegin(); it != e->children_.rend(); ++it) stack.push_back(it->get());
  }
  // Every component hears of the focus before the first one hears of the pause. Handle and live_
  // are tested at each call, since an earlier handler may have destroyed or disabled the
  // component.
  for (auto& h : live)
    if (Component* c = h.get(); c && c->live_) c->OnFocusChanged(focused);
  for (auto& h : live)
    if (Component* c = h.get(); c && c->live_) c->OnPauseChanged(!focused);
}

void World::RunTimers(int64_t realDelta) {
  // Timers of both time bases run in order of due time, and the clocks are set to each one's
  // moment before its call. A callback thus reads the time at which it was due and not the end of
  // the step.
  scheduler_.ReleaseDeferred();
  const int64_t realEnd = clock_.real_ + realDelta;
  int64_t realStart = clock_.real_;
  int64_t gameStart = clock_.game_;
  double scale = clock_.scale_;
  // The scaled advance keeps its sub-microsecond remainder for the next
  // step, so game time does not drift at scales other than 0 and 1.
  double exact = static_cast<double>(realDelta) * scale + gameCarry_;
  int64_t gameAdvance = static_cast<int64_t>(std::floor(exact));
  gameCarry_ = exact - static_cast<double>(gameAdvance);
  int64_t gameEnd = gameStart + gameAdvance;
  constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

  for (;;) {
    const TimerEntry* g = scheduler_.Top(TimeBase::Game);
    const TimerEntry* r = scheduler_.Top(TimeBase::Real);
    // At scale 0 gameEnd equals gameStart, so only timers already due remain and the division by
    // scale below is not reached.
    if (g && g->due > gameEnd) g = nullptr;
    if (r && r->due > realEnd) r = nullptr;
    if (!g && !r) break;
    // Order both bases on the real time at which each becomes due.
    int64_t gReal = kNever;
    if (g)
      gReal = g->due <= gameStart ? realStart
                                  : realStart + static_cast<int64_t>(std::llround((g->due - gameStart) / scale));
    // At scale 0.5 a game timer due in 4000 game microseconds comes at 8000 real ones, so a real
    // timer at 6000 goes first. At equal times the lower seq wins.
    bool takeGame = g && (!r || gReal < r->due || (gReal == r->due && g->seq < r->seq));
    // Taken out before the call, as the callback may add or cancel timers; both tops are read
    // afresh on the next round.
    TimerEntry e = scheduler_.Pop(takeGame ? TimeBase::Game : TimeBase::Real);
    if (takeGame) {
      // An overdue timer has its due time in the past; the max keeps the clock from running
      // backwards.
      clock_.game_ = std::max(clock_.game_, e.due);
      clock_.real_ = std::max(clock_.real_, std::min(realEnd, gReal));
    } else {
      clock_.real_ = std::max(clock_.real_, e.due);
      int64_t gNow = gameStart + static_cast<int64_t>(std::llround((e.due - realStart) * scale));
      clock_.game_ = std::max(clock_.game_, std::min(gameEnd, gNow));
    }
    if (e.routine)
      e.owner->ResumeRoutine(e.routine);
    else
      e.owner->CallOperation(e.op);
    if (clock_.scale_ != scale) {
      // A call changed the time scale: the rest of the step runs at the new one.
      realStart = clock_.real_;
      // If the scale drops from 1 to 0 at 4000 of a 10000 step, game time ends at 4000 while real
      // timers run on to 10000.
      gameStart = clock_.game_;
      scale = clock_.scale_;
      gameCarry_ = 0;
      gameEnd = gameStart + static_cast<int64_t>(std::llround(static_cast<double>(realEnd - realStart) * scale));
    }
  }
  clock_.game_ = std::max(clock_.game_, gameEnd);
  clock_.real_ = realEnd;
}

double World::SecondsUntilNextTimer() {
  // Zero means there is work for the next step already; infinity means nothing is scheduled.
  if (scheduler_.HasDeferred()) return 0;
  double best = std::numeric_limits<double>::infinity();
  if (int64_t q = reports_.EarliestDue(); q != std::numeric_limits<int64_t>::max())
    best = q <= clock_.real_ ? 0 : MicrosToSeconds(q - clock_.real_);
  if (overlay_) return best;  // nothing else runs under an overlay
  int64_t r = scheduler_.EarliestDue(TimeBase::Real);
  if (r != std::numeric_limits<int64_t>::max())
    best = std::min(best, MicrosToSeconds(std::max<int64_t>(0, r - clock_.real_)));
  int64_t g = scheduler_.EarliestDue(TimeBase::Game);
  // One game second at scale 0.5 is two real seconds away. At scale 0 game timers are left out,
  // since they cannot come due.
  if (g != std::numeric_limits<int64_t>::max() && clock_.scale_ > 0)
    best = std::min(best, MicrosToSeconds(std::max<int64_t>(0, g - clock_.game_)) / clock_.scale_);
  return best;
}

}  // namespace ovr
