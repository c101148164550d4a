// Small builders for physics tests: objects with colliders and bodies, a contact recorder, stepping.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace tw::test {

constexpr double kStep = 0.02;  // one frame of this length runs exactly one physics step

// Writes every contact callback its object gets as "enter:<other name>:<other tag>", "exit:..." or
// "hit:<other name>".
class ContactRecorder : public Behaviour {
  TW_CLASS(ContactRecorder, Behaviour)
 public:
  std::vector<std::string> calls;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void onCollisionEnter(SceneObject& other) override;
};

inline void steps(Engine& engine, int n) {
  for (int i = 0; i < n; ++i) engine.frame(kStep);
}

inline SceneObject* box(Engine& engine, const char* name, Vec3 at, Vec3 size, bool trigger = false) {
  SceneObject* o = engine.createObject(name);
  o->setPosition(at);
  auto* c = o->addComponent<BoxCollider>();
  c->size = size;
  c->isTrigger = trigger;
  return o;
}

// A ball with a body; no gravity unless asked, so it goes where its velocity sends it.
inline SceneObject* ball(Engine& engine, const char* name, Vec3 at, float radius, Vec3 velocity = {}, bool gravity = false) {
  SceneObject* o = engine.createObject(name);
  o->setPosition(at);
  o->addComponent<SphereCollider>()->radius = radius;
  auto* rb = o->addComponent<Rigidbody>();
  rb->useGravity = gravity;
  rb->velocity = velocity;
  return o;
}

}  // namespace tw::test
