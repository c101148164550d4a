#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SettingsStore.h"

namespace tw {
namespace {
constexpr int kMaxPhysicsStepsPerFrame = 8;  // beyond this a slow frame drops game time instead of spiralling

// Generations come from one counter for the whole process, so a handle kept from an earlier engine (a static
// instance slot across tests) can never match a slot of a later one.
uint32_t nextGeneration() {
  static uint32_t counter = 0;
  // After 4294967295 the counter wraps and 0 is skipped, so no slot is ever given generation 0.
  if (++counter == 0) counter = 1;
  return counter;
}

// A free slot of `table` (reused or new); a new one gets a fresh generation.
template <class Slot>
uint32_t takeSlot(std::vector<Slot>& table, std::vector<uint32_t>& freeList) {
  if (!freeList.empty()) {
    uint32_t index = freeList.back();
    freeList.pop_back();
    return index;
  }
  table.emplace_back();
  table.back().generation = nextGeneration();
  return uint32_t(table.size() - 1);
}

// Models, textures and shaders are made on a scene's first frames; by then its loading is over.
constexpr int kFramesBeforeTrim = 30;

void returnFreeMemory() {
#if defined(__GLIBC__)
  // Asks glibc to hand free heap pages back to the system, which it otherwise tends to keep after
  // a scene's loading peak.
  malloc_trim(0);
#endif
}
}  // namespace

// Checks for an engine first, so a handle can still be looked up, as null, before the first engine
// exists or after the last is gone.
SceneObject* lookupObject(ObjectId id) { return Engine::exists() ? Engine::get().object(id) : nullptr; }
Component* lookupComponent(ComponentId id) { return Engine::exists() ? Engine::get().component(id) : nullptr; }

Engine::Engine(std::unique_ptr<SettingsStore> store) : store_(std::move(store)) {
  // A null store is replaced here, so the rest of the engine uses store_ without testing it.
  if (!store_) store_ = std::make_unique<SettingsStore>("");
  // Engines nest: the newest is the current one and its destructor puts the previous one back, so
  // they must be destroyed in the reverse order of their creation.
  previous_ = current_;
  current_ = this;
  objects_.emplace_back();     // slot 0 is the empty handle
  components_.emplace_back();
  loader_ = std::make_unique<SceneLoader>();
}

Engine::~Engine() {
  current_ = this;  // its objects end in their own engine, whichever was stepped last
  std::vector<ObjectId> ids;
  for (SceneObject* r : roots()) ids.push_back(r->id());
  for (ObjectId id : ids)
    if (SceneObject* o = object(id)) destroyImmediate(o);
  // Off the list first: a destroyed frame's locals may stop sequences.
  for (RunningSequence& s : std::exchange(sequences_, {})) s.handle.destroy();
  releaseGraveyard();
  // Trees that were built but never adopted.
  for (auto& slot : objects_) slot.object.reset();
  systems_.clear();
  if (store_) store_->commit();
  loader_.reset();
  current_ = previous_;
}

void Engine::noEngine() {
  std::fprintf(stderr, "tw::Engine::get() called with no engine\n");
  std::abort();
}

void Engine::reopenStore() {
  // Copied, since the store that holds it is destroyed two lines below. References to the old
  // store are invalid after this call.
  std::string path = store_->path();
  store_->commit();
  store_.reset();  // closes the file before it is opened again
  store_ = std::make_unique<SettingsStore>(path);
}

// ---------------------------------------------------------------------------------------------- tables

ObjectId Engine::allocObject(std::unique_ptr<SceneObject> obj) {
  uint32_t index = takeSlot(objects_, freeObjects_);
  ObjectId id{index, objects_[index].generation};
  obj->id_ = id;
  // The table may move when it grows, but each object has its own allocation, so SceneObject
  // pointers stay valid while ObjectSlot references do not.
  objects_[index].object = std::move(obj);
  ++liveObjects_;
  return id;
}

SceneObject* Engine::object(ObjectId id) const {
  if (id.index == 0 || id.index >= objects_.size()) return nullptr;
  const ObjectSlot& s = objects_[id.index];
  return s.generation == id.generation ? s.object.get() : nullptr;
}

// The component table holds plain pointers; the owning list is the object's components_. A
// component must therefore be unregistered before it is freed, or its slot would dangle.
Component* Engine::component(ComponentId id) const {
  if (id.index == 0 || id.index >= components_.size()) return nullptr;
  const ComponentSlot& s = components_[id.index];
  return s.generation == id.generation ? s.component : nullptr;
}

void Engine::registerComponent(Component* c) {
  uint32_t index = takeSlot(components_, freeComponents_);
  components_[index].component = c;
  c->id_ = {index, components_[index].generation};
}

void Engine::unregisterComponent(Component* c) {
  ComponentSlot& s = components_[c->id_.index];
  // A second call for the same component stops here, so its slot cannot enter the free list twice
  // and be handed to two components.
  if (s.component != c) return;
  s.component = nullptr;
  s.generation = nextGeneration();
  freeComponents_.push_back(c->id_.index);
}

// The object can be reached by handle but is in no root list, has no parent and gets no callbacks
// until adopt, so a whole tree can be built before any of its code runs.
SceneObject* Engine::createDetached(std::string name) {
  auto obj = std::unique_ptr<SceneObject>(new SceneObject());
  obj->name_ = std::move(name);
  SceneObject* raw = obj.get();
  allocObject(std::move(obj));
  return raw;
}

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
  SceneObject* o = createDetached(std::move(name));
  adopt(o, parent);
  return o;
}

// Links the tree in before running callbacks: activeInHierarchy depends on the parent, and a
// component's first callback may already search for its own object.
void Engine::adopt(SceneObject* root, SceneObject* parent) {
  if (parent) {
    root->parent_ = parent->id();
    parent->children_.push_back(root->id());
  } else {
    root->attached_ = true;
    addRoot(*root);
  }
  if (root->activeInHierarchy()) objectBecameActive(*root);
}

void Engine::discardDetached(ObjectId rootId) {
  SceneObject* root = object(rootId);
  // Trees that were adopted or hung under a parent are left alone, so this can be called without
  // knowing how far a build got.
  if (!root || root->attached_ || root->parent()) return;
  destroyTree(*root);
}

// ------------------------------------------------------------------------------------------ lifecycle

void Engine::enterComponent(Component& c) {
  ComponentId id = c.id_;
  if (!c.created_) {
    // Set before the call so that a component toggling itself inside onCreated does not get a
    // second onCreated.
    c.created_ = true;
    c.onCreated();
    if (component(id) != &c) return;  // destroyed itself
  }
  // enabledCalled_ records that onEnabled has run without a matching onDisabled, which keeps the
  // two strictly paired. onCreated may have enabled the component already, or switched it or its
  // object off, and then nothing is left to do here.
  if (!c.enabled_ || c.enabledCalled_ || !c.object().activeInHierarchy()) return;
  c.enabledCalled_ = true;
  c.onEnabled();
  if (component(id) != &c || !c.enabledCalled_) return;
  // A component enabled again after its start goes straight back to the update lists. One not yet
  // started waits for runStarts, so no update hook runs before onStart.
  if (c.started_) {
    if (c.isBehaviour()) addUpdatable(static_cast<Behaviour&>(c));
  } else {
    pendingStarts_.push_back(id);
  }
}

void Engine::exitComponent(Component& c) {
  if (!c.enabledCalled_) {
    // Not enabled yet, so only a sequence it started in onCreated can be running: disabled, deactivated or
    // destroyed there, it never will be, and nothing later would stop that sequence.
    stopSequences(c.id_);
    return;
  }
  c.enabledCalled_ = false;
  if (c.isBehaviour()) removeUpdatable(static_cast<Behaviour&>(c));
  c.onDisabled();
  stopSequences(c.id_);
}

// A parent's components enter before those of its children. If a callback destroys or deactivates
// the object, the rest of its components and children are skipped.
void Engine::objectBecameActive(SceneObject& obj) {
  ObjectId id = obj.id();
  std::vector<ComponentId> comps;
  for (auto& c : obj.components_) comps.push_back(c->id_);
  for (ComponentId cid : comps) {
    if (object(id) != &obj || !obj.activeInHierarchy()) return;
    if (Component* c = component(cid)) enterComponent(*c);
  }
  std::vector<ObjectId> kids = obj.children_;
  for (ObjectId k : kids) {
    if (object(id) != &obj || !obj.activeInHierarchy()) return;
    SceneObject* child = object(k);
    // The child may have been moved or switched off by an earlier callback. Its own flag counts
    // too: a child switched off by itself stays off when its parent wakes.
    if (child && child->parent_ == id && child->active_) objectBecameActive(*child);
  }
}

void Engine::objectBecameInactive(SceneObject& obj) {
  std::vector<ComponentId> comps;
  for (auto& c : obj.components_) comps.push_back(c->id_);
  for (ComponentId cid : comps)
    if (Component* c = component(cid)) exitComponent(*c);
  std::vector<ObjectId> kids = obj.children_;
  for (ObjectId k : kids) {
    SceneObject* child = object(k);
    if (child && child->parent_ == obj.id() && child->active_) objectBecameInactive(*child);
  }
}

void Engine::componentEnabledChanged(Component& c) {
  // Under an inactive object only the flag changes; enterComponent reads it when the object
  // becomes active.
  if (!c.object().activeInHierarchy()) return;
  if (c.enabled_) enterComponent(c);
  else exitComponent(c);
}

void Engine::addUpdatable(Behaviour& b) {
  unsigned hooks = b.classInfo().hooks;
  for (int k = 0; k < kHookCount; ++k) {
    // Bit k of the class's hooks selects list k, so hooks of binary 1010 joins lists 1 and 3,
    // which frame() uses for onFrame and onGui. A slot of 0 or more means already listed and
    // prevents a double entry.
    if (!(hooks & (1u << k)) || b.updateSlot_[k] >= 0) continue;
    b.updateSlot_[k] = int(updatables_[k].size());
    updatables_[k].push_back(&b);
  }
}

void Engine::removeUpdatable(Behaviour& b) {
  for (int k = 0; k < kHookCount; ++k) {
    if (b.updateSlot_[k] < 0) continue;
    // Leaves a hole instead of erasing, so the other behaviours' slots stay right and a walk in
    // progress simply passes over it.
    updatables_[k][size_t(b.updateSlot_[k])] = nullptr;
    b.updateSlot_[k] = -1;
    updatablesDirty_[k] = true;  // closed at the end of the next walk: removing N costs N, not N squared
  }
}

template <class Fn>
void Engine::forEachUpdatable(int hook, Fn&& fn) {
  ++walkDepth_;
  // Refers to the vector, not its elements, because a callback may add behaviours and make it
  // reallocate.
  std::vector<Behaviour*>& list = updatables_[hook];
  const size_t n = list.size();  // behaviours added during the walk wait for the next one
  for (size_t i = 0; i < n; ++i) {
    // Behaviours live wherever they were allocated; asking for the one a few places ahead hides most of the
    // cache misses of the virtual call's table load.
    if (i + 4 < n) __builtin_prefetch(list[i + 4]);
    if (Behaviour* b = list[i]) fn(*b);
  }
  // Walks can nest, so holes are closed only when the outermost one ends; moving entries earlier
  // would make an outer walk skip some. All hooks are checked, since one callback can leave holes
  // in several lists.
  if (--walkDepth_ == 0)
    for (int k = 0; k < kHookCount; ++k)
      if (updatablesDirty_[k]) compactUpdatables(k);
}

void Engine::compactUpdatables(int hook) {
  std::vector<Behaviour*>& list = updatables_[hook];
  size_t out = 0;
  for (Behaviour* b : list)
    if (b) {
      // Entries keep their order: [A, hole, B] becomes [A, B] and B's slot goes from 2 to 1.
      b->updateSlot_[hook] = int(out);
      list[out++] = b;
    }
  list.resize(out);
  updatablesDirty_[hook] = false;
}

void Engine::forEachBehaviourOn(SceneObject& obj, const std::function<void(Behaviour&)>& fn) {
  ObjectId id = obj.id();
  std::vector<ComponentId> comps;
  for (auto& c : obj.components_) comps.push_back(c->id_);
  for (ComponentId cid : comps) {
    if (object(id) != &obj) return;
    Component* c = component(cid);
    // Only behaviours currently enabled are visited, judged at their turn, so one disabled by an
    // earlier callback is passed over.
    if (c && c->isBehaviour() && c->enabledCalled_) fn(static_cast<Behaviour&>(*c));
  }
}

void Engine::runStarts() {
  // The size is read again on each round: whatever onStart brings up is appended and started in
  // this same pass, before the frame's onFrame. An id can be queued twice if its component was
  // toggled before starting, and started_ drops the repeat.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    ComponentId id = pendingStarts_[i];
    Component* c = component(id);
    if (!c || !c->enabledCalled_ || c->started_) continue;
    c->started_ = true;
    c->onStart();
    if (component(id) == c && c->enabledCalled_ && c->isBehaviour()) addUpdatable(static_cast<Behaviour&>(*c));
  }
  pendingStarts_.clear();
}

// --------------------------------------------------------------------------------------- destruction

void Engine::destroy(SceneObject* obj) {
  // The same object may be queued twice; once the first entry destroys it, the second handle finds
  // nothing.
  if (obj && !obj->destroyed_) destroyQueue_.push_back(obj->id());
}

void Engine::destroy(Component* c) {
  if (c && !c->destroyQueued_) {
    c->destroyQueued_ = true;
    componentDestroyQueue_.push_back(c->id_);
  }
}

void Engine::destroyImmediate(SceneObject* obj) {
  if (!obj || obj->destroyed_) return;
  // The whole subtree is disabled while it is still linked in, so onDisabled callbacks can still
  // reach parents and siblings.
  if (obj->activeInHierarchy()) objectBecameInactive(*obj);
  if (obj->destroyed_) return;  // a disabled callback destroyed it already
  detachFromParent(*obj);
  destroyTree(*obj);
}

void Engine::detachFromParent(SceneObject& obj) {
  if (SceneObject* p = obj.parent()) std::erase(p->children_, obj.id());
  removeRoot(obj);
  obj.parent_ = {};
  obj.attached_ = false;
}

// Disabled (if it was enabled), then destroyed once (if it was ever created).
void Engine::retireComponent(Component& c) {
  exitComponent(c);
  if (c.created_) {
    c.created_ = false;
    c.onDestroyed();
  }
}

void Engine::destroyTree(SceneObject& obj) {
  // Set first, so a destroy of this object from one of its own callbacks is ignored.
  obj.destroyed_ = true;
  std::vector<ComponentId> comps;
  for (auto& c : obj.components_) comps.push_back(c->id_);
  for (ComponentId cid : comps) {
    Component* c = component(cid);
    if (!c) continue;
    retireComponent(*c);
  }
  for (ObjectId k : std::vector<ObjectId>(obj.children_))
    if (SceneObject* child = object(k)) destroyTree(*child);
  // Unregistered only after the children are gone, so their last callbacks can still look up this
  // object's components by handle.
  for (auto& c : obj.components_) unregisterComponent(c.get());
  untag(obj);
  ObjectSlot& slot = objects_[obj.id_.index];
  if (slot.object.get() == &obj) {
    // Ownership moves to the graveyard and the slot gets a new generation: handles go null now,
    // while `obj` itself stays readable for the callers still using it.
    graveyard_.push_back(std::move(slot.object));
    slot.generation = nextGeneration();
    freeObjects_.push_back(obj.id_.index);
    --liveObjects_;
  }
}

void Engine::flushDestroys() {
  // Destroys may queue more destroys; keep going until the queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The queue is taken over whole, so destroys requested by these callbacks go into a fresh one
    // and are handled on the next round.
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (ObjectId id : objs)
      if (SceneObject* o = object(id)) destroyImmediate(o);
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (ComponentId cid : comps) {
      Component* c = component(cid);
      if (!c) continue;
      retireComponent(*c);
      // onDestroyed may have destroyed the whole object, which already unregistered this
      // component.
      if (component(cid) != c) continue;
      unregisterComponent(c);
      auto& list = c->object().components_;
      auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
      if (it != list.end()) {
        componentGraveyard_.push_back(std::move(*it));
        list.erase(it);
      }
    }
  }
}

void Engine::addRoot(SceneObject& obj) {
  std::vector<ObjectId>& list = obj.survives_ ? survivorRoots_ : sceneRoots_;
  obj.rootSlot_ = int(list.size());
  list.push_back(obj.id());
}

void Engine::removeRoot(SceneObject& obj) {
  if (obj.rootSlot_ < 0) return;
  // The list is chosen by survives_, so the flag must not change while the object is listed;
  // markSurvivesLoads takes the root out, flips it, then adds it again.
  std::vector<ObjectId>& list = obj.survives_ ? survivorRoots_ : sceneRoots_;
  if (size_t(obj.rootSlot_) < list.size() && list[size_t(obj.rootSlot_)] == obj.id()) {
    // A hole keeps every other root's stored slot right. It looks up as null, so readers of the
    // list skip it until compactRoots closes it.
    list[size_t(obj.rootSlot_)] = {};
    rootsDirty_ = true;
  }
  obj.rootSlot_ = -1;
}

void Engine::compactRoots() {
  if (!rootsDirty_) return;
  for (auto* list : {&sceneRoots_, &survivorRoots_}) {
    size_t out = 0;
    for (ObjectId id : *list)
      if (SceneObject* o = object(id); o && o->rootSlot_ >= 0) {
        o->rootSlot_ = int(out);
        (*list)[out++] = id;
      }
    list->resize(out);
  }
  rootsDirty_ = false;
}

void Engine::retag(SceneObject& obj, const std::string& from, const std::string& to) {
  // untag finds the list through obj.tag_, so that field must still hold the old tag when this
  // runs.
  untag(obj);
  if (to == "Untagged") return;
  std::vector<ObjectId>& list = tagged_[to];
  obj.tagSlot_ = int(list.size());
  list.push_back(obj.id());
}

void Engine::untag(SceneObject& obj) {
  if (obj.tagSlot_ < 0) return;
  auto it = tagged_.find(obj.tag_);
  if (it != tagged_.end()) {
    std::vector<ObjectId>& list = it->second;
    size_t slot = size_t(obj.tagSlot_);
    if (slot < list.size() && list[slot] == obj.id()) {
      // The last entry fills the gap, which makes removal constant time but loses the order:
      // taking A from [A, B, C] leaves [C, B] with C's slot now 0. findAllByTag sorts for that
      // reason.
      list[slot] = list.back();
      list.pop_back();
      if (slot < list.size())
        if (SceneObject* moved = object(list[slot])) moved->tagSlot_ = int(slot);
    }
  }
  obj.tagSlot_ = -1;
}

// Where an object stands in a depth-first walk of the roots: its root's place, then each child index.
std::vector<size_t> Engine::hierarchyOrder(const SceneObject& obj) const {
  std::vector<size_t> key;
  const SceneObject* o = &obj;
  while (SceneObject* p = o->parent()) {
    auto it = std::find(p->children_.begin(), p->children_.end(), o->id());
    key.push_back(size_t(it - p->children_.begin()));
    o = p;
  }
  // Survivors are numbered after all scene roots, matching roots(). The key is built from the
  // object upwards and then reversed: the second child of the first child of root 2 gives [2, 0,
  // 1], which sorts after its parent's [2, 0].
  key.push_back(o->survives_ ? sceneRoots_.size() + size_t(o->rootSlot_) : size_t(o->rootSlot_));
  std::reverse(key.begin(), key.end());
  return key;
}

// Frees memory that callbacks may still refer to, so it belongs only where none is running: the
// end of the frame and the engine's destructor.
void Engine::releaseGraveyard() {
  componentGraveyard_.clear();
  graveyard_.clear();
}

void Engine::markSurvivesLoads(SceneObject* obj) {
  if (!obj) return;
  SceneObject* root = obj->root();
  if (root->survives_) return;
  // A tree not yet adopted is in no list; it gets only the flag, and adopt later puts it among the
  // survivors.
  bool listed = root->rootSlot_ >= 0;
  removeRoot(*root);
  root->survives_ = true;
  if (listed) addRoot(*root);
}

void Engine::reportOnce(const std::string& key, const std::string& line) {
  // The key decides, not the text: a fault that recurs every frame is logged the first time only,
  // even if its line differs later.
  if (reported_.insert(key).second) log::error(line);
}

// ---------------------------------------------------------------------------------------------- frame

void Engine::frame(double realSeconds) {
  clock_.beginFrame(realSeconds);

  int steps = clock_.takePhysicsSteps(kMaxPhysicsStepsPerFrame);
  clock_.setPhysicsDelta(true);
  for (int s = 0; s < steps; ++s) {
    clock_.beginPhysicsStep();
    // By index: a contact callback may bring up a new system (a collect effect's particles) mid-walk.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->physicsStep(clock_.fixedStep());
    forEachUpdatable(0, [](Behaviour& b) { b.onPhysicsStep(); });
  }
  clock_.setPhysicsDelta(false);

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->input();
  runStarts();
  forEachUpdatable(1, [](Behaviour& b) { b.onFrame(); });

  runSequences();
  runCallLaters();

  forEachUpdatable(2, [](Behaviour& b) { b.onAfterFrame(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterFrame();

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
  forEachUpdatable(3, [](Behaviour& b) { b.onGui(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->gui();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->present();

  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->endFrame();
  flushDestroys();
  compactRoots();
  loader_->endFrame();
  releaseGraveyard();
  store_->commit();
  if (framesToTrim_ > 0 && --framesToTrim_ == 0) returnFreeMemory();
}

// Replaces the scene's roots with the already built ones in `built`; survivors are in the other
// list and are untouched. The old scene is destroyed before the new one is adopted, so their
// components are never active together.
void Engine::switchScene(std::string name, int buildIndex, std::vector<ObjectId> built) {
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->sceneWillUnload();
  for (ObjectId id : std::vector<ObjectId>(sceneRoots_))
    if (SceneObject* o = object(id)) destroyImmediate(o);
  sceneRoots_.clear();
  compactRoots();
  // Changed between the two halves: the old objects' last callbacks still read the old scene name,
  // and the new ones' first callbacks read the new.
  sceneName_ = std::move(name);
  sceneIndex_ = buildIndex;
  for (ObjectId id : built)
    if (SceneObject* o = object(id)) adopt(o, nullptr);
  framesToTrim_ = kFramesBeforeTrim;
}

}  // namespace tw
