// A small level for nav tests: a 40 × 40 floor (top at y = 0), optional walls, a surface, and agents.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"

namespace tw::test {

class NavTestLevel {
 public:
  static constexpr double kFrame = 1.0 / 60;

  explicit NavTestLevel(Engine& engine) : engine_(engine) {
    block("Floor", {0, -0.5f, 0}, {40, 1, 40});
    surface = engine.createObject("Nav")->addComponent<NavMeshSurface>();
  }

  NavGeometry* block(const char* name, Vec3 center, Vec3 size, bool walkable = true) {
    SceneObject* o = engine_.createObject(name);
    o->setPosition(center);
    auto* g = o->addComponent<NavGeometry>();
    g->size = size;
    g->walkable = walkable;
    return g;
  }

  NavMeshAgent* agent(Vec3 at, const char* name = "Agent") {
    SceneObject* o = engine_.createObject(name);
    o->setPosition(at);
    return o->addComponent<NavMeshAgent>();
  }

  // Runs frames until `done` holds or `seconds` of game time pass; calls `each` after every frame.
  bool runUntil(const std::function<bool()>& done, double seconds,
                const std::function<void()>& each = [] {}) {
    for (int i = 0; i < int(seconds / kFrame); ++i) {
      engine_.frame(kFrame);
      each();
      if (done()) return true;
    }
    return false;
  }
  void run(double seconds) { runUntil([] { return false; }, seconds); }

  NavMeshSurface* surface = nullptr;

 private:
  Engine& engine_;
};

}  // namespace tw::test
