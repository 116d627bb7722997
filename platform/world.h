#pragma once
// The world: loaded scenes, the clocks, pending delayed calls and routines,
// the component registry and the run's services. One frame step:
//   1. Start for components made since the last step
//   2. due delayed calls and routine wake-ups in due-time order, each with
//      the clocks set to its own due time (a time-scale change applies at once)
//   3. Update on every live component that wants it (the frame time they
//      see is bounded by kMaxFrameMicros)
//   4. Start for components made during this step
//   5. deferred destructions, then a requested scene load
// Due reports of the report queue run between 2 and 3. While an overlay (a
// full-screen ad) covers the game, a step only advances the real clock and
// runs due reports: the game's screens stand still, as under a real ad.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/ad_service.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/component.h"
#include "platform/element.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/remote_config.h"
#include "platform/report_queue.h"
#include "platform/scene.h"
#include "platform/scheduler.h"
#include "platform/settings.h"
#include "platform/store.h"
#include "platform/translation.h"
#include "platform/url_opener.h"

namespace ovr {

// Hears every frame step of a world (a session recorder): BeforeStep with
// the step's length before anything runs, AfterStep once it has ended.
class StepObserver {
 public:
  virtual ~StepObserver() = default;
  virtual void BeforeStep(double realSeconds) = 0;
  virtual void AfterStep() = 0;
};

// Makes an element tree under `parent`; see World::BuildFromPrefab.
using Prefab = std::function<Element*(World&, Element& parent)>;

struct WorldServices {
  std::unique_ptr<Log> log;
  std::unique_ptr<Store> store;
  std::unique_ptr<Random> random;
  std::unique_ptr<UrlOpener> urls;
  std::unique_ptr<AudioBackend> audio;
  std::unique_ptr<Settings> settings;
  std::unique_ptr<RemoteConfig> remoteConfig;
  // The data folder of a game run (recordings and crash reports live there,
  // platform/session_files.h); empty for tests and playback, which keep no files.
  std::filesystem::path dataDir;
  std::filesystem::path localeDir;  // the catalogs' folder; empty: BuildTreeLocaleDir()
};

class World {
 public:
  // Missing services get headless defaults: a log without echo, an in-memory
  // store, random seed 1, a recording address opener, the null audio backend,
  // default settings, an uninitialised remote configuration. The ad service
  // is the simulated network (reading the settings) until SetAdService.
  explicit World(WorldServices services = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the game's static lookups use (the most recently made one).
  static World* Current();

  // --- services
  Log& log() { return *services_.log; }
  Store& store() { return *services_.store; }
  Random& random() { return *services_.random; }
  UrlOpener& urls() { return *services_.urls; }
  AudioBackend& audio() { return *services_.audio; }
  Settings& settings() { return *services_.settings; }
  RemoteConfig& remoteConfig() { return *services_.remoteConfig; }
  const std::filesystem::path& dataDir() const { return services_.dataDir; }
  AdService& ads() { return *ads_; }
  void SetAdService(std::unique_ptr<AdService> ads);
  void SetRemoteConfig(std::unique_ptr<RemoteConfig> config) {
    if (config) services_.remoteConfig = std::move(config);
  }
  ReportQueue& reports() { return reports_; }
  Input& input() { return *input_; }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Scheduler& scheduler() { return scheduler_; }

  // The code of the language the texts are in (Languages()). The world
  // follows the `language` setting: a change of it, seen at the next Step or
  // Settle, switches the catalog and makes every label's message again.
  const std::string& language() const { return language_; }

  // --- elements
  // A new shown element under `parent` (nullptr: the active scene's root).
  Element* CreateElement(std::string name, Element* parent = nullptr);
  // Runs the prefab off-scene, then attaches the result under `parent` (or the
  // active scene's root), so every component sees its fields set when woken.
  Element* BuildFromPrefab(const Prefab& prefab, Element* parent = nullptr);
  // Always deferred: the element or component goes at the end of the running
  // frame step, or, when called between steps, at the next Step or Settle.
  void Destroy(Element* e);
  void Destroy(Component* c);
  // Moves the element's top ancestor to the scene that survives loads.
  void KeepAcrossLoads(Element* e);
  // "a/b/c" from the roots of the loaded scenes (active scene first).
  Element* Find(std::string_view path) const;
  // The first element with that tag in the loaded scenes, shown or not.
  Element* FindByTag(std::string_view tag) const;

  template <class T>
  std::vector<T*> ComponentsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    auto it = byType_.find(std::type_index(typeid(T)));
    if (it == byType_.end()) return out;
    for (Component* c : it->second)
      if (!c->destroyRequested() && (includeInactive || c->element().activeInScene()))
        out.push_back(static_cast<T*>(c));
    return out;
  }

  // --- scenes
  void RegisterScene(int buildIndex, SceneDef def);
  // Loads at the end of the running step, or at once between steps.
  void LoadScene(int buildIndex);
  Scene& activeScene() { return *scenes_.front(); }
  Scene& persistentScene() { return *scenes_.back(); }
  std::vector<Scene*> loadedScenes() const;
  int sceneCount() const { return static_cast<int>(sceneDefs_.size()); }
  // Build index of the registered scene with that name, or -1.
  int SceneIndexOf(std::string_view name) const;

  // --- time
  // The frame time one step reports at most (deltaTime, the delta micros):
  // per-frame motion, tweens and animations never jump by more, while the
  // clocks and every due call still keep the whole time of a longer step.
  static constexpr int64_t kMaxFrameMicros = 100'000;

  void Step(double realSeconds);
  // The observer of every step (nullptr: none); it must outlive its use.
  void SetStepObserver(StepObserver* observer) { stepObserver_ = observer; }
  // Completes the current frame's bookkeeping without advancing time: pending
  // Starts, deferred destructions and a requested scene load. Input that
  // arrives between steps (the driver's taps) is followed by this.
  void Settle();
  bool inStep() const { return inStep_; }
  // Seconds of real time until the next pending wake-up (infinity: none).
  double SecondsUntilNextTimer();

  // --- drawing state, for a renderer that only draws when needed
  uint64_t visualVersion() const { return visualVersion_; }
  // Returns the new version: a change stamp for what changed.
  uint64_t MarkVisualChanged() { return ++visualVersion_; }
  // What is drawn, or in which order, changed: elements or drawing components
  // came, went, were shown, hidden, enabled, disabled or reordered.
  uint64_t treeVersion() const { return treeVersion_; }
  void MarkTreeChanged() {
    ++treeVersion_;
    ++visualVersion_;
  }
  void AddAnimating(int delta) { animating_ += delta; }
  bool IsAnimating() const { return animating_ > 0; }

  // --- the application's state
  // In the foreground (focused) or not. Each change tells every live
  // component: OnFocusChanged(focused), then OnPauseChanged(!focused).
  void SetApplicationFocus(bool focused);
  bool applicationFocused() const { return focused_; }
  // An element that covers the game (nullptr: none). While one is set, steps
  // only advance real time and run due reports, and input reaches only the
  // overlay's elements.
  void SetOverlay(Element* overlay) { overlay_.reset(overlay); }
  Element* overlay() const { return overlay_.get(); }

  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // True while the world tears itself down (application quit): every
  // component is being destroyed, so nothing new should be made.
  bool tearingDown() const { return tearingDown_; }

  // Registers a hook run when the world is made (statics of the game's
  // singletons reset there, so each world starts from a clean run).
  static void AddResetHook(void (*hook)());

 private:
  friend class Element;
  friend class Component;

  Element* NewElement(std::string name);
  void Attach(Element* child, Element* parent);
  void OnActivationChanged(Element* top);
  void PropagateActivation(std::size_t begin);
  void SyncComponent(Component* c);
  void RegisterComponent(Component* c);
  void AddUpdatable(Component* c);
  void RefreshUpdateReady(Component* c);
  void SetLive(Component* c, bool live);
  void SetStarted(Component* c);
  void SetUpdateReadyBit(std::size_t slot, bool ready);
  bool UpdateReadyBit(std::size_t slot) const;
  // In builds with OVR_CHECK_READY_BITS (the Sanitize build): aborts with a
  // message when a ready bit differs from its component's ShouldUpdate().
  void CheckUpdateReadyBits() const;
  void QueueStart(Component* c);
  void RunStarts();
  void RunTimers(int64_t realDelta);
  void RunStep(double realSeconds);
  void StepUnderOverlay(int64_t realDelta);
  void RunUpdates();
  void FlushDestroys();
  void DestroyNow(Element* e);
  void DestroyComponentNow(Component* c);
  void EndComponent(Component* c);
  void UnregisterComponent(Component* c);
  void RunDestroyHooks(Element* e);
  void FreeElementTree(std::unique_ptr<Element> e);
  void DoLoadScene(int buildIndex);
  void SetSceneRecursive(Element* e, Scene* s);
  Scene* NewScene(std::string name, int index);
  Element* FindIn(Element* root, std::string_view path) const;
  void TearDown();
  // What the settings ask of what is built: the language of every label,
  // the geometry of every LargeTextBox.
  void FollowSettings();
  void FollowLanguage();
  void FollowTextSize();

  WorldServices services_;
  std::unique_ptr<Input> input_;
  ReportQueue reports_;
  std::unique_ptr<AdService> ads_;
  Handle<Element> overlay_;
  StepObserver* stepObserver_ = nullptr;
  bool focused_ = true;
  Clock clock_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<Scene>> scenes_;  // front: active scene, back: persistent scene
  std::vector<std::unique_ptr<Element>> sceneRoots_;
  std::unique_ptr<Element> stage_;  // hidden parent for prefabs being built
  std::map<int, SceneDef> sceneDefs_;
  std::unordered_map<std::type_index, std::vector<Component*>> byType_;
  std::vector<Component*> updatables_;
  // One bit per slot of updatables_: set while that component may update
  // (live, started, not being destroyed), so a frame skips the others
  // without touching them.
  std::vector<uint64_t> updateReady_;
  std::vector<Handle<Component>> pendingStarts_;
  std::vector<Handle<Element>> pendingElementDestroys_;
  std::vector<Handle<Component>> pendingComponentDestroys_;
  std::vector<Element*> activationScratch_;
  uint64_t nextRoutineId_ = 0;
  double gameCarry_ = 0;
  double realCarry_ = 0;  // fraction of a microsecond of scaled game time
  int pendingSceneLoad_ = -1;
  bool inStep_ = false;
  bool tearingDown_ = false;
  bool quitRequested_ = false;
  uint64_t visualVersion_ = 1;
  uint64_t treeVersion_ = 1;
  int animating_ = 0;
  std::string language_;  // empty until the constructor applies the setting
  uint64_t settingsSeen_ = 0;
  bool largeText_ = false;
};

}  // namespace ovr
