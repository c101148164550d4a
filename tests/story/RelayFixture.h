// Trigger volumes and bodies for the relay tests: a body moved into a volume is seen by the next physics step.
#pragma once
#include "../platform/physics/PhysicsTestScene.h"
#include "StoryFixture.h"
#include "platform/core/SceneObject.h"

namespace tw::test {

class RelayFixture : public StoryFixture {
 protected:
  // A 4 x 4 x 4 trigger volume at `at`.
  SceneObject* volume(const char* name, Vec3 at) { return box(engine, name, at, {4, 4, 4}, true); }
  // A 1 x 1 x 1 body that gravity leaves alone, far from every volume.
  SceneObject* body(const char* name, const char* tag) {
    SceneObject* o = box(engine, name, kAway, {1, 1, 1});
    o->setTag(tag);
    o->addComponent<Rigidbody>()->useGravity = false;
    return o;
  }
  void moveTo(SceneObject* who, Vec3 at) {
    who->setPosition(at);
    steps(engine, 3);
  }
  // A counter the event lists under test call (through "SceneObject.SetActive" on a marker).
  SceneObject* marker(const char* name) {
    SceneObject* o = engine.createObject(name);
    o->SetActive(false);
    return o;
  }
  static constexpr Vec3 kAway{0, 0, -50};
};

}  // namespace tw::test
