// BodyLimits: the values a simulated body may be given and may reach. Past them Bullet turns a body's placement
// into NaN without a word (a speed of 3.4e38, a mass of 1e-38), so the physics world refuses such values when
// they are given and puts back a body that leaves them anyway, naming the object each time.
#pragma once
#include <cmath>
#include <string>

#include "platform/core/Math.h"

namespace tw::physics {

constexpr float kMaxBodySpeed = 10000;   // units/s: thirty times the speed of sound
constexpr float kMaxBodySpin = 10000;    // radians/s
constexpr float kMaxBodyReach = 1e6f;    // units from the origin, where floats still resolve a centimetre
constexpr float kMinBodyMass = 1e-4f;    // kg
constexpr float kMaxBodyMass = 1e9f;     // kg

// True when `v` is finite and at most `limit` long (the check of every step, so it makes no text).
inline bool withinLimit(Vec3 v, float limit) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) &&
         std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z) <= limit;
}
// "" when `v` is finite and at most `limit` long, else what is wrong with it, for a message.
std::string vectorFault(Vec3 v, float limit);
// True when `q` is a finite rotation.
inline bool finiteRotation(Quat q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// "" when `q` is a finite rotation.
std::string rotationFault(Quat q);
// The mass a body is simulated with: `mass` within [kMinBodyMass, kMaxBodyMass]; a mass that is not a number
// gives 1.
float usableMass(float mass);

}  // namespace tw::physics
