// Components and behaviours: the parts of a scene object, with the lifecycle the engine drives.
//
// Lifecycle, in engine order (enforced in Engine.cpp, nowhere else):
//   onCreated      once, when its object is first active in the hierarchy
//   onEnabled      then, and at each re-enable while the object is active
//   onStart        once, before its first frame update (the frame after it was enabled)
//   onFrame        every frame while enabled            (behaviours only)
//   onAfterFrame   after all frame updates              (behaviours only)
//   onPhysicsStep  every physics step                   (behaviours only)
//   contacts       onTriggerEnter/Exit, onCollisionEnter, in the physics phase
//   onGui          the immediate-mode GUI pass          (behaviours only)
//   onDisabled     on deactivation and before destruction
//   onDestroyed    once, if onCreated ran
//   onValidate     after a designer field is edited at run time
// Parents enter before children.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Reflection.h"

namespace tw {

class SceneObject;
class Collider;
class TimedSequence;

// The per-frame hooks a behaviour class overrides. The engine walks a behaviour only in the phases whose hook
// its class overrides (found at registration), so thousands of quiet behaviours cost nothing in the others.
enum BehaviourHook : unsigned { kHookPhysicsStep = 1, kHookFrame = 2, kHookAfterFrame = 4, kHookGui = 8, kAllHooks = 15 };
inline constexpr int kHookCount = 4;

class Component {
 public:
  virtual ~Component() = default;
  // Side by side in the order they are made, so the frame's walks over behaviours read memory in order.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  static const ClassInfo& staticClass();
  virtual const ClassInfo& classInfo() const { return staticClass(); }
  static void bind(ClassBuilder<Component>& b);

  SceneObject& object() const { return *object_; }
  ComponentId id() const { return id_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  virtual bool isBehaviour() const { return false; }

  virtual void onCreated() {}
  virtual void onEnabled() {}
  virtual void onStart() {}
  virtual void onDisabled() {}
  virtual void onDestroyed() {}
  // After a designer field was edited at run time (a scenario's `set`, an inspector); never while loading.
  virtual void onValidate() {}

  // Logs, once per component and field, that a reference of the scene data resolves to nothing.
  void reportMissing(const char* field) const;
  // `ref.get()`, or null after reporting the field as missing.
  template <class R>
  auto need(const R& ref, const char* field) const -> decltype(ref.get()) {
    auto* p = ref.get();
    if (!p) reportMissing(field);
    return p;
  }

 protected:
  Component() = default;

 private:
  friend class Engine;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  ComponentId id_;
  bool enabled_ = true;
  // Lifecycle bookkeeping, owned by the engine.
  bool created_ = false;
  bool enabledCalled_ = false;
  bool started_ = false;
  bool destroyQueued_ = false;
};

class Behaviour : public Component {
 public:
  static const ClassInfo& staticClass();
  const ClassInfo& classInfo() const override { return staticClass(); }
  static void bind(ClassBuilder<Behaviour>& b);
  bool isBehaviour() const override { return true; }

  virtual void onFrame() {}
  virtual void onAfterFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onTriggerEnter(Collider& other) {}
  virtual void onTriggerExit(Collider& other) {}
  virtual void onCollisionEnter(SceneObject& other) {}
  virtual void onGui() {}

  // Runs `sequence` at once up to its first wait; it is stopped when this behaviour is disabled or destroyed.
  // Asked of a behaviour that is disabled or on an inactive object, it drops the sequence with a log line.
  void startSequence(TimedSequence sequence);
  void stopSequences();

 private:
  friend class Engine;
  int updateSlot_[kHookCount] = {-1, -1, -1, -1};  // index in each of the engine's walk lists, or -1
};

// Hooks that T (or a class between it and Behaviour) overrides: where it does, `&T::hook` names T's member.
template <class T>
constexpr unsigned overriddenHooks() {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return 0;
  } else {
    using Base = void (Behaviour::*)();
    return (std::is_same_v<decltype(&T::onPhysicsStep), Base> ? 0u : kHookPhysicsStep) |
           (std::is_same_v<decltype(&T::onFrame), Base> ? 0u : kHookFrame) |
           (std::is_same_v<decltype(&T::onAfterFrame), Base> ? 0u : kHookAfterFrame) |
           (std::is_same_v<decltype(&T::onGui), Base> ? 0u : kHookGui);
  }
}

// How the registry makes a T from scene data; none for an abstract class. A template, so the branch not taken
// is never instantiated.
template <class T>
std::function<std::unique_ptr<Component>()> factoryFor() {
  if constexpr (std::is_abstract_v<T>) return {};
  else return [] { return std::unique_ptr<Component>(new T()); };
}

template <class T>
T* castSelf(void* p) {
  if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(static_cast<Component*>(p));
  else return static_cast<T*>(p);
}

}  // namespace tw
