// The engine: owns every scene object, drives the lifecycle and the frame, switches scenes.
//
// One frame, in this order:
//   1. physics steps at the fixed step, as many as the frame's game time holds (none while frozen):
//      systems step bodies and report contacts, then behaviours' onPhysicsStep;
//   2. input; pending starts; frame updates;
//   3. sequences and call-laters whose waits are over;
//   4. after-frame updates;
//   5. render, then the immediate-mode GUI pass (behaviours' onGui, systems' gui), then present: what every
//      system asked for is drawn, canvases first and GUI boxes over them, whichever system was made first;
//   6. deferred destroys and the scene switch; the settings store makes the frame's writes durable.
// Changes to the hierarchy made during a walk take effect safely: walks go over snapshots and skip what
// went away; memory of destroyed objects is released at the end of the frame.
#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Handle.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TimedSequence.h"

namespace tw {


class SceneLoader;

// A service that takes part in the frame (physics world, renderer, mixer...). Created on first use.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void physicsStep(double step) {}   // phase 1, before behaviours' onPhysicsStep
  virtual void input() {}                    // phase 2, first
  virtual void afterFrame() {}               // phase 4, after behaviours' onAfterFrame
  virtual void render() {}                   // phase 5
  virtual void gui() {}                      // phase 5, after behaviours' onGui
  virtual void present() {}                  // phase 5, last: after every system's gui
  virtual void endFrame() {}                 // phase 6, before destroys
  virtual void sceneWillUnload() {}          // before a scene switch destroys objects
};

// State of the running application that behaviours may read or set.
struct AppState {
  int screenWidth = 1280, screenHeight = 720;   // pixels
  int sleepTimeout = -2;                        // seconds; kNeverSleep keeps the screen on
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleep = -2;
  int qualityLevel = 2;                         // 0 (low) to 2 (high)
  bool developmentBuild = false;
  bool quitRequested = false;
  bool headless = true;
};

class Engine {
 public:
  // Makes this engine the current one. `store` may be null for an in-memory store.
  explicit Engine(std::unique_ptr<SettingsStore> store = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  // Inline: sequences and behaviours ask for the engine on every step.
  static Engine& get() {
    if (!current_) [[unlikely]] noEngine();
    return *current_;
  }
  static bool exists() { return current_ != nullptr; }
  // Makes this engine the current one again, for a program that keeps two side by side and steps them in turn
  // (a benchmark against a baseline world). Engines still end in the reverse order they were made.
  void makeCurrent() { current_ = this; }

  Clock& clock() { return clock_; }
  AudioListenerState& listener() { return listener_; }
  AppState& app() { return app_; }
  SettingsStore& store() { return *store_; }
  // Commits the open store and reads its file afresh, as a new run of the game would.
  void reopenStore();
  SceneLoader& scenes() { return *loader_; }

  // Runs one frame of `realSeconds`.
  void frame(double realSeconds);

  // Objects. A new object is a scene root, active, and created at once (its components enter as added).
  SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
  SceneObject* object(ObjectId id) const;
  Component* component(ComponentId id) const;
  // Deferred to the end of the frame. The object keeps working until then.
  void destroy(SceneObject* object);
  void destroy(Component* component);
  // At once: disabled and destroyed callbacks run now, handles read empty now; memory goes at frame end.
  void destroyImmediate(SceneObject* object);
  void markSurvivesLoads(SceneObject* object);  // its root is kept across scene loads

  // Roots of the current scene, then the objects that survive loads.
  std::vector<SceneObject*> roots() const;
  SceneObject* findByPath(std::string_view path) const;
  SceneObject* findByName(std::string_view name, bool includeInactive = false) const;
  std::vector<SceneObject*> findAllByTag(std::string_view tag) const;  // active only
  SceneObject* findByTag(std::string_view tag) const;
  template <class T>
  T* findComponent(bool includeInactive = false) const {
    return static_cast<T*>(findComponentOfClass(T::staticClass(), includeInactive));
  }
  Component* findComponentOfClass(const ClassInfo& cls, bool includeInactive) const;
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : findComponentsOfClass(T::staticClass(), includeInactive)) out.push_back(static_cast<T*>(c));
    return out;
  }
  std::vector<Component*> findComponentsOfClass(const ClassInfo& cls, bool includeInactive) const;
  size_t objectCount() const { return liveObjects_; }

  // Systems, created on first use.
  template <class S>
  S& system() {
    auto it = systemIndex_.find(typeid(S));
    if (it != systemIndex_.end()) return static_cast<S&>(*systems_[it->second]);
    systems_.push_back(std::make_unique<S>());
    systemIndex_[typeid(S)] = systems_.size() - 1;
    return static_cast<S&>(*systems_.back());
  }
  template <class S>
  S* findSystem() const {
    auto it = systemIndex_.find(typeid(S));
    return it == systemIndex_.end() ? nullptr : static_cast<S*>(systems_[it->second].get());
  }
  // Phase hook used by the physics system to run behaviours' contact callbacks in order.
  void forEachBehaviourOn(SceneObject& object, const std::function<void(Behaviour&)>& fn);

  // Sequences and call-laters. A sequence runs only for an owner that is enabled on an active object (it may
  // start one in onCreated); started for any other, it is dropped with a log line.
  void startSequence(Behaviour& owner, TimedSequence sequence);
  void stopSequences(ComponentId owner);
  size_t runningSequences() const {
    return size_t(std::count_if(sequences_.begin(), sequences_.end(),
                                [](auto& s) { return s.wait.kind != TimedSequence::WaitKind::None; }));
  }
  // Calls `owner`'s operation `method` (no argument) after `seconds` of game time; dropped if the owner is gone.
  void callLater(Component& owner, std::string method, double seconds);

  // Scene hand-over, used by the scene loader. `built` are detached roots made from a scene file.
  void switchScene(std::string name, int buildIndex, std::vector<ObjectId> built);
  const std::string& sceneName() const { return sceneName_; }
  int sceneBuildIndex() const { return sceneIndex_; }
  // Attaches a detached, built tree (a template copy, a scene) to `parent` or the scene and brings it to life.
  void adopt(SceneObject* root, SceneObject* parent);
  // Removes a detached tree that was never brought to life (a load that failed).
  void discardDetached(ObjectId root);
  // A new object outside any scene, with no lifecycle yet, for loaders.
  SceneObject* createDetached(std::string name);

  // Logs a scene-data fault once per key.
  void reportOnce(const std::string& key, const std::string& line);

 private:
  friend class SceneObject;
  friend class Component;
  friend struct TimedSequence::promise_type;

  struct ObjectSlot {
    std::unique_ptr<SceneObject> object;
    uint32_t generation = 1;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    uint32_t generation = 1;
  };
  // Each step writes its wait here through its promise, so telling "not yet" reads this dense list and never the
  // coroutine frame, and a resume leaves nothing to copy back. An entry whose wait is None has ended or was
  // stopped: its frame is destroyed, and the entry removed, once no step is running.
  struct RunningSequence {
    TimedSequence::Wait wait;
    TimedSequence::Handle handle;
    ComponentId owner;
  };
  struct LaterCall {
    ComponentId owner;
    std::string method;
    double due;
  };

  [[noreturn]] static void noEngine();
  inline static Engine* current_ = nullptr;

  ObjectId allocObject(std::unique_ptr<SceneObject> object);
  void registerComponent(Component* c);
  void unregisterComponent(Component* c);

  // Lifecycle, the one place it is enforced.
  void objectBecameActive(SceneObject& object);
  void objectBecameInactive(SceneObject& object);
  void enterComponent(Component& c);
  void exitComponent(Component& c);
  void retireComponent(Component& c);
  void componentEnabledChanged(Component& c);
  void addUpdatable(Behaviour& b);
  void removeUpdatable(Behaviour& b);
  void runStarts();
  void runSequences();
  void sequenceEnded() { sequencesEnded_ = true; }
  // Destroys the frames of ended and stopped sequences and closes their holes, unless a step is running.
  void releaseEndedSequences();
  // Points every running sequence's promise at its entry again, after the list moved.
  void repointSequenceWaits();
  void runCallLaters();
  void destroyTree(SceneObject& object);
  void flushDestroys();
  void releaseGraveyard();
  void detachFromParent(SceneObject& object);
  // Root lists keep their order; a removed root leaves a hole that compactRoots() closes, so tearing down
  // a scene of N roots costs N, not N squared.
  void addRoot(SceneObject& object);
  void removeRoot(SceneObject& object);
  void compactRoots();
  // The tag index: every live object whose tag is not "Untagged", by tag, in no particular order.
  void retag(SceneObject& object, const std::string& from, const std::string& to);
  void untag(SceneObject& object);
  std::vector<size_t> hierarchyOrder(const SceneObject& object) const;
  template <class Fn>
  void forEachUpdatable(int hook, Fn&& fn);
  void compactUpdatables(int hook);

  Clock clock_;
  AudioListenerState listener_;
  AppState app_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<SceneLoader> loader_;

  std::vector<ObjectSlot> objects_;
  std::vector<uint32_t> freeObjects_;
  std::vector<ComponentSlot> components_;
  std::vector<uint32_t> freeComponents_;
  size_t liveObjects_ = 0;

  std::vector<ObjectId> sceneRoots_;
  std::vector<ObjectId> survivorRoots_;
  bool rootsDirty_ = false;
  std::map<std::string, std::vector<ObjectId>, std::less<>> tagged_;
  std::string sceneName_;
  int sceneIndex_ = -1;
  // Frames until the memory a scene's loading let go (parsed files, first draws' uploads) goes back to the system.
  int framesToTrim_ = 0;

  std::vector<Behaviour*> updatables_[kHookCount];  // one walk list per frame hook
  int walkDepth_ = 0;
  bool updatablesDirty_[kHookCount] = {};
  std::vector<ComponentId> pendingStarts_;
  std::vector<ObjectId> destroyQueue_;
  std::vector<ComponentId> componentDestroyQueue_;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;

  std::vector<RunningSequence> sequences_;
  bool sequencesEnded_ = false;  // some entry of sequences_ has ended or was stopped
  int stepsRunning_ = 0;         // sequence steps on the stack: their frames must outlive a stop
  TimedSequence::Wait stoppedWait_;  // where a step stopped while it runs writes its last wait, out of the list
  std::vector<LaterCall> laterCalls_;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::map<std::type_index, size_t> systemIndex_;
  std::set<std::string> reported_;
  Engine* previous_ = nullptr;
};

}  // namespace tw
