#include "platform/motion/Vehicle.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/motion/VehicleService.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace tw::motion {
namespace {
constexpr int kWheels = 4;          // front left, front right, rear left, rear right
constexpr float kRollingForward = 0.5f;  // units/s: faster than this, pulling back brakes instead of reversing
}  // namespace

// Wheel rays see what the player would: not the car itself, not triggers.
struct Vehicle::Raycaster : btVehicleRaycaster {
  ObjectRef chassis;
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
    Vec3 start = fromBt(from), ray = fromBt(to) - start;
    float length = ray.length();
    QueryFilter filter;
    filter.ignore = chassis.get();
    RaycastHit hit;
    if (!PhysicsWorld::get().raycast(start, ray, length, hit, filter)) return nullptr;
    result.m_hitPointInWorld = toBt(hit.point);
    result.m_hitNormalInWorld = toBt(hit.normal);
    result.m_distFraction = hit.distance / length;
    return hit.collider;
  }
};

TW_BIND(Vehicle) {
  b.field("wheelBase", &Vehicle::wheelBase);
  b.field("trackWidth", &Vehicle::trackWidth);
  b.field("connectionHeight", &Vehicle::connectionHeight);
  b.field("wheelRadius", &Vehicle::wheelRadius);
  b.field("suspensionRestLength", &Vehicle::suspensionRestLength);
  b.field("suspensionStiffness", &Vehicle::suspensionStiffness);
  b.field("suspensionDamping", &Vehicle::suspensionDamping);
  b.field("suspensionCompression", &Vehicle::suspensionCompression);
  b.field("maxSuspensionForce", &Vehicle::maxSuspensionForce);
  b.field("frictionSlip", &Vehicle::frictionSlip);
  b.field("rollInfluence", &Vehicle::rollInfluence);
  b.field("maxEngineForce", &Vehicle::maxEngineForce);
  b.field("maxReverseForce", &Vehicle::maxReverseForce);
  b.field("maxBrakeForce", &Vehicle::maxBrakeForce);
  b.field("idleBrake", &Vehicle::idleBrake);
  b.field("maxSteerAngle", &Vehicle::maxSteerAngle);
  b.field("enterable", &Vehicle::enterable);
  b.field("enterReach", &Vehicle::enterReach);
  b.field("exitOffset", &Vehicle::exitOffset);
  b.field("activeOnStart", &Vehicle::activeOnStart);
  b.field("driver", &Vehicle::driver);
  b.field("wheels", &Vehicle::wheels);
  b.state("engineForce", &Vehicle::engineForce_);
  b.state("brake", &Vehicle::brake_);
  b.state("steering", &Vehicle::steering_);
  b.method("MakeActiveVehicle", &Vehicle::MakeActiveVehicle);
}

Vehicle::Vehicle() = default;
Vehicle::~Vehicle() = default;

bool Vehicle::isPlayerVehicle() const {
  auto* service = Engine::get().findSystem<VehicleService>();
  return service && service->activeVehicle() == this;
}

bool Vehicle::isDriven() const {
  auto* service = Engine::get().findSystem<VehicleService>();
  return service && service->drivenVehicle() == this;
}

float Vehicle::forwardSpeed() const {
  auto* rb = object().getComponent<Rigidbody>();
  return rb ? dot(rb->velocity, object().forward()) : 0;
}

float Vehicle::speedKmh() const { return forwardSpeed() * 3.6f; }

int Vehicle::wheelsOnGround() const {
  if (!vehicle_) return 0;
  int n = 0;
  for (int i = 0; i < vehicle_->getNumWheels(); ++i) n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
  return n;
}

Vec3 Vehicle::wheelPosition(int wheel) const {
  if (!vehicle_ || wheel < 0 || wheel >= vehicle_->getNumWheels()) return object().position();
  return fromBt(vehicle_->getWheelTransformWS(wheel).getOrigin());
}

void Vehicle::MakeActiveVehicle() { VehicleService::get().setActiveVehicle(this, driver.get()); }

void Vehicle::onEnabled() { VehicleService::get().add(*this); }

void Vehicle::onStart() {
  if (activeOnStart) MakeActiveVehicle();
  onPhysicsStep();  // wheels under it before the first step
}

void Vehicle::onDisabled() {
  VehicleService::get().remove(*this);
  tearDown();
}

void Vehicle::onPhysicsStep() {
  auto* rb = object().getComponent<Rigidbody>();
  if (!rb || !rb->isActiveAndEnabled()) {
    Engine::get().reportOnce("vehicle-body:" + std::to_string(id().index),
                             "Scene data: " + object().path() + " Vehicle needs an enabled Rigidbody on its object; it does not drive");
    return tearDown();
  }
  PhysicsWorld& world = PhysicsWorld::get();
  btRigidBody* body = world.bodyOf(*rb);
  if (!body) return tearDown();
  if (body != builtFor_ || !world.hasAction(*vehicle_)) build(*rb, *body);
  drive();
  placeWheels();
  carryDriver();
}

// The seated player is inactive but stays the object the minimap, the creatures and the stop arrow follow, so it
// rides along at the vehicle's origin, turned the vehicle's way (upright), rather than staying where it got in.
void Vehicle::carryDriver() {
  if (!isDriven()) return;
  SceneObject* driver = VehicleService::get().driver();
  driver->setPosition(object().position());
  Vec3 ahead = object().forward();
  ahead.y = 0;
  if (ahead.length() > 1e-4f) driver->setRotation(Quat::lookRotation(ahead.normalized()));
}

void Vehicle::build(Rigidbody& rb, btRigidBody& body) {
  tearDown();
  raycaster_ = std::make_unique<Raycaster>();
  raycaster_->chassis = &object();
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = suspensionStiffness;
  tuning.m_suspensionCompression = suspensionCompression;
  tuning.m_suspensionDamping = suspensionDamping;
  tuning.m_maxSuspensionTravelCm = suspensionRestLength * 100;
  tuning.m_frictionSlip = frictionSlip;
  tuning.m_maxSuspensionForce = maxSuspensionForce;
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &body, raycaster_.get());
  vehicle_->setCoordinateSystem(0, 1, 2);
  // With the axle along -x, Bullet's positive force and steering mean forward (+z) and right (+x).
  const btVector3 down(0, -1, 0), axle(-1, 0, 0);
  for (int i = 0; i < kWheels; ++i) {
    bool front = i < 2;
    float x = (i % 2 == 0 ? -0.5f : 0.5f) * trackWidth, z = (front ? 0.5f : -0.5f) * wheelBase;
    btWheelInfo& w = vehicle_->addWheel(btVector3(x, connectionHeight, z), down, axle, suspensionRestLength,
                                        wheelRadius, tuning, front);
    w.m_rollInfluence = rollInfluence;
  }
  PhysicsWorld::get().addAction(*vehicle_, rb);
  builtFor_ = &body;
}

void Vehicle::tearDown() {
  if (vehicle_) PhysicsWorld::get().removeAction(*vehicle_);
  vehicle_.reset();
  raycaster_.reset();
  builtFor_ = nullptr;
}

void Vehicle::drive() {
  bool driven = isDriven();
  const Input& in = Input::get();
  float throttle = driven ? in.axis("Vertical") : 0;
  float steer = driven ? in.axis("Horizontal") : 0;
  engineForce_ = 0;
  brake_ = 0;
  if (throttle > 0) engineForce_ = throttle * maxEngineForce;
  else if (throttle < 0 && forwardSpeed() > kRollingForward) brake_ = -throttle * maxBrakeForce;
  else if (throttle < 0) engineForce_ = throttle * maxReverseForce;
  else brake_ = idleBrake;
  steering_ = steer * std::clamp(maxSteerAngle, 0.0f, 60.0f);
  if (driven) builtFor_->activate(true);  // Bullet's impulses do not wake a parked car that fell asleep
  for (int i = 0; i < kWheels; ++i) {
    bool front = i < 2;
    vehicle_->setSteeringValue(front ? steering_ * kDegToRad : 0, i);
    vehicle_->applyEngineForce(front ? 0 : engineForce_, i);
    vehicle_->setBrake(brake_, i);
  }
}

void Vehicle::placeWheels() {
  for (size_t i = 0; i < wheels.size() && i < size_t(kWheels); ++i) {
    SceneObject* w = wheels[i].get();
    if (!w) continue;
    vehicle_->updateWheelTransform(int(i), true);
    const btTransform& t = vehicle_->getWheelTransformWS(int(i));
    w->setPosition(fromBt(t.getOrigin()));
    w->setRotation(fromBt(t.getRotation()));
  }
}

}  // namespace tw::motion
