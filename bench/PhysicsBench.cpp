// Cost of one physics step of 200 and of 2,000 bodies (boxes and balls at rest on a ground box, kept awake)
// through the engine's physics world, beside a bare Bullet world of the same bodies stepped with stepSimulation
// ("ratio" = wrapper step / bare step, the interleaved median: placements in and out, drag and contact
// bookkeeping on top of Bullet). "bulletAlone" steps the wrapper's Bullet world by itself against the bare one
// (after the ratio, which it leaves the objects out of step with): what the wrapper's set-up of Bullet costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "BenchRatio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr double kStep = 0.02;
constexpr int kSettleSteps = 150;  // three seconds: the pile has come to rest

// Where body i of n starts: a square grid 2 wu apart holding half of them, two layers; even ones are unit
// boxes, odd ones balls of radius 0.5.
btVector3 startOf(int i, int n) {
  const int perLayer = n / 2, side = int(std::ceil(std::sqrt(double(perLayer))));
  const int layer = i / perLayer, cell = i % perLayer;
  const btScalar half = btScalar(side - 1);
  return btVector3(btScalar(cell % side) * 2 - half, 1 + btScalar(layer) * 1.5f, btScalar(cell / side) * 2 - half);
}
bool isBox(int i) { return i % 2 == 0; }

// The same scene on Bullet alone.
struct BareWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape groundShape{btVector3(100, 0.5f, 100)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  btSphereShape ballShape{0.5f};
  btCollisionObject ground;
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  explicit BareWorld(int count) {
    world.setGravity(btVector3(0, -9.81f, 0));
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(&ground);
    for (int i = 0; i < count; ++i) {
      btCollisionShape* shape = isBox(i) ? static_cast<btCollisionShape*>(&boxShape) : &ballShape;
      btVector3 inertia;
      shape->calculateLocalInertia(1, inertia);
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, shape, inertia));
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), startOf(i, count)));
      body->setActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(body.get());
      bodies.push_back(std::move(body));
    }
    for (int s = 0; s < kSettleSteps; ++s) step();
  }
  ~BareWorld() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&ground);
  }
  void step() { world.stepSimulation(btScalar(kStep), 0); }
};

// The same scene as scene objects with colliders and bodies.
struct EngineScene {
  tw::Engine engine;
  tw::PhysicsWorld* physics = nullptr;

  explicit EngineScene(int count) {
    tw::log::setEcho(false);
    tw::SceneObject* ground = engine.createObject("Ground");
    ground->setPosition({0, -0.5f, 0});
    ground->addComponent<tw::BoxCollider>()->size = {200, 1, 200};
    std::vector<tw::Rigidbody*> rbs;
    for (int i = 0; i < count; ++i) {
      tw::SceneObject* o = engine.createObject("Body");
      btVector3 p = startOf(i, count);
      o->setPosition({float(p.x()), float(p.y()), float(p.z())});
      if (isBox(i)) o->addComponent<tw::BoxCollider>();
      else o->addComponent<tw::SphereCollider>();
      rbs.push_back(o->addComponent<tw::Rigidbody>());
    }
    physics = &tw::PhysicsWorld::get();
    for (tw::Rigidbody* rb : rbs) physics->bodyOf(*rb)->setActivationState(DISABLE_DEACTIVATION);
    for (int s = 0; s < kSettleSteps; ++s) step();
  }
  void step() { physics->physicsStep(kStep); }
};

void BM_PhysicsStepBareBullet(benchmark::State& state) {
  BareWorld bare(int(state.range(0)));
  for (auto _ : state) bare.step();
}
BENCHMARK(BM_PhysicsStepBareBullet)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepThroughTheWorld(benchmark::State& state) {
  const int bodies = int(state.range(0));
  EngineScene scene(bodies);
  for (auto _ : state) scene.step();
  BareWorld bare(bodies);
  state.counters["ratio"] = tw::bench::medianRatio([&] { scene.step(); }, [&] { bare.step(); }, 60000 / bodies);
  state.counters["contacts"] = double(scene.physics->contactCount());
  state.counters["bulletAlone"] = tw::bench::medianRatio(
      [&] { scene.physics->bullet().stepSimulation(btScalar(kStep), 0); }, [&] { bare.step(); }, 60000 / bodies);
}
BENCHMARK(BM_PhysicsStepThroughTheWorld)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
