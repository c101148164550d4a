// BodyLimits: the values a simulated body may be given and may reach. Past them Bullet turns a body's placement
// into NaN without a word (a speed of 3.4e38, a mass of 1e-38), so the physics world refuses such values when
// they are given and puts back a body that leaves them anyway, naming the object each time.
#pragma once
#include <string>

#include "platform/core/Math.h"

namespace tw::physics {

constexpr float kMaxBodySpeed = 10000;   // units/s: thirty times the speed of sound
constexpr float kMaxBodySpin = 10000;    // radians/s
constexpr float kMaxBodyReach = 1e6f;    // units from the origin, where floats still resolve a centimetre
constexpr float kMinBodyMass = 1e-4f;    // kg
constexpr float kMaxBodyMass = 1e9f;     // kg

// "" when `v` is finite and at most `limit` long, else what is wrong with it, for a message.
std::string vectorFault(Vec3 v, float limit);
// "" when `q` is a finite rotation.
std::string rotationFault(Quat q);
// The mass a body is simulated with: `mass` within [kMinBodyMass, kMaxBodyMass]; a mass that is not a number
// gives 1.
float usableMass(float mass);

}  // namespace tw::physics
