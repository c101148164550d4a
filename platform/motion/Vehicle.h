// Vehicle: a four-wheeled car on Bullet's ray-cast vehicle, carried by the Rigidbody (and its colliders) on
// the same object. Each wheel is a ray from its suspension's top straight down the chassis's -y; the front
// pair steers, the rear pair drives, all four brake. Forward is the chassis's +z, right its +x.
//
// While a player sits in it (VehicleService.h) the input drives it, every physics step:
//   "Vertical" > 0   engine force, that fraction of maxEngineForce, on the rear wheels;
//   "Vertical" < 0   brakes (that fraction of maxBrakeForce) while it still rolls forward faster than
//                    0.5 units/s, else reverse force (that fraction of maxReverseForce);
//   no throttle      idleBrake on every wheel, so a released car rolls to a stop;
//   "Horizontal"     steers the front wheels, +1 full right (maxSteerAngle), -1 full left.
// Any other vehicle, the active one without a driver included, gets no force, no steering and idleBrake. Give the Rigidbody a car's mass (a tonne or so): the forces
// below are meant for it, and Bullet scales the suspension with the mass.
// The wheel and suspension fields are read when the car is built (at start, or when its body is made anew);
// forces, brakes and the steering angle every step. Objects in `wheels` should carry no colliders.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

class btRaycastVehicle;
class btRigidBody;

namespace tw {
class Rigidbody;
}  // namespace tw

namespace tw::motion {

class Vehicle : public Behaviour {
  TW_CLASS(Vehicle, Behaviour)
 public:
  Vehicle();
  ~Vehicle() override;

  // Wheels, in the chassis frame: at x = ±trackWidth/2, y = connectionHeight, z = ±wheelBase/2.
  float wheelBase = 2.6f;            // front to rear axle, units [Limit: > 0]; default 2.6
  float trackWidth = 1.6f;           // left to right wheel, units [Limit: > 0]; default 1.6
  float connectionHeight = -0.3f;    // where the suspensions hang, chassis y, units; default -0.3
  float wheelRadius = 0.4f;          // units [Limit: > 0]; default 0.4
  float suspensionRestLength = 0.4f; // units [Limit: > 0]; default 0.4
  float suspensionStiffness = 20;    // per unit of chassis mass, 1/s² [Limit: > 0]; default 20
  float suspensionDamping = 2.3f;    // while extending [Limit: >= 0]; default 2.3
  float suspensionCompression = 4.4f;// while compressing [Limit: >= 0]; default 4.4
  float maxSuspensionForce = 20000;  // per wheel, newtons; default 20000
  float frictionSlip = 10.5f;        // tyre grip, Bullet's friction-slip factor [Limit: > 0]; default 10.5
  float rollInfluence = 0.1f;        // 0 keeps the car from rolling in turns, 1 is real; default 0.1
  float maxEngineForce = 3000;       // per driven wheel, newtons; default 3000
  float maxReverseForce = 1500;      // per driven wheel, newtons; default 1500
  float maxBrakeForce = 100;         // per wheel, Bullet's brake impulse per step, N·s; default 100
  float idleBrake = 10;              // per wheel without throttle, N·s per step; default 10
  float maxSteerAngle = 30;          // degrees [Limit: 0 to 60]; default 30

  // Entering and leaving (VehicleService.h).
  bool enterable = true;              // the walking player may get in; default true
  float enterReach = 4;               // how near the player must stand to the vehicle's origin, units; default 4
  Vec3 exitOffset{-2, 0, 0};          // where the player is put on leaving, chassis frame; default 2 units left
  bool activeOnStart = false;         // becomes the player's active vehicle at start; default false
  ObjectRef driver;                   // the walking player sitting in it when it starts active; default none
  // Objects placed on the four wheels every physics step (front left, front right, rear left, rear right);
  // default none.
  std::vector<ObjectRef> wheels;

  bool isPlayerVehicle() const;       // the active vehicle, driven or not
  bool isDriven() const;              // a player sits in it
  float forwardSpeed() const;         // units/s along the chassis's forward, negative when reversing
  float speedKmh() const;
  float engineForce() const { return engineForce_; }  // what the last step applied per driven wheel, N
  float steering() const { return steering_; }        // front wheels' angle at the last step, degrees
  int wheelsOnGround() const;
  Vec3 wheelPosition(int wheel) const;  // world; the chassis origin before the first step
  // Scene bindings: makes it (or no vehicle) the player's active vehicle.
  void MakeActiveVehicle();

  void onEnabled() override;
  void onStart() override;
  void onPhysicsStep() override;
  void onDisabled() override;

 private:
  struct Raycaster;
  void build(Rigidbody& rb, btRigidBody& body);
  void tearDown();
  void drive();
  void placeWheels();
  void carryDriver();

  std::unique_ptr<Raycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  btRigidBody* builtFor_ = nullptr;
  float engineForce_ = 0;  // what the last step applied per driven wheel, N
  float brake_ = 0;        // per wheel, N·s
  float steering_ = 0;     // degrees, + right
};

}  // namespace tw::motion
