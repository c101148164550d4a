// Cost of one physics step of a pile of 200 bodies (boxes and balls at rest on a ground box, kept awake) through
// the engine's physics world, beside a bare Bullet world of the same bodies stepped with stepSimulation
// ("ratio" = wrapper step / bare step: placements in and out, drag and contact bookkeeping on top of Bullet).
#include <benchmark/benchmark.h>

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

constexpr int kBodies = 200;
constexpr double kStep = 0.02;
constexpr int kSettleSteps = 150;  // three seconds: the pile has come to rest

// Where body i starts: a 10 x 10 grid, two layers; even ones are unit boxes, odd ones balls of radius 0.5.
btVector3 startOf(int i) {
  int layer = i / 100, cell = i % 100;
  return btVector3(btScalar(cell % 10) * 2 - 9, 1 + btScalar(layer) * 1.5f, btScalar(cell / 10) * 2 - 9);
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

  BareWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(&ground);
    for (int i = 0; i < kBodies; ++i) {
      btCollisionShape* shape = isBox(i) ? static_cast<btCollisionShape*>(&boxShape) : &ballShape;
      btVector3 inertia;
      shape->calculateLocalInertia(1, inertia);
      auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, shape, inertia));
      body->setWorldTransform(btTransform(btQuaternion::getIdentity(), startOf(i)));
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

  EngineScene() {
    tw::log::setEcho(false);
    tw::SceneObject* ground = engine.createObject("Ground");
    ground->setPosition({0, -0.5f, 0});
    ground->addComponent<tw::BoxCollider>()->size = {200, 1, 200};
    std::vector<tw::Rigidbody*> rbs;
    for (int i = 0; i < kBodies; ++i) {
      tw::SceneObject* o = engine.createObject("Body");
      btVector3 p = startOf(i);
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

void BM_PhysicsStep200BodiesBareBullet(benchmark::State& state) {
  BareWorld bare;
  for (auto _ : state) bare.step();
}
BENCHMARK(BM_PhysicsStep200BodiesBareBullet)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep200BodiesThroughTheWorld(benchmark::State& state) {
  EngineScene scene;
  for (auto _ : state) scene.step();
  BareWorld bare;
  double wrapped = tw::bench::nanosPerCall([&] { scene.step(); }, 300);
  double raw = tw::bench::nanosPerCall([&] { bare.step(); }, 300);
  state.counters["ratio"] = wrapped / raw;
  state.counters["contacts"] = double(scene.physics->contactCount());
}
BENCHMARK(BM_PhysicsStep200BodiesThroughTheWorld)->Unit(benchmark::kMicrosecond);

}  // namespace
