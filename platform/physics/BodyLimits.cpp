// BodyLimits: checks of a body's vectors and mass against the limits the simulation holds.
#include "platform/physics/BodyLimits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tw::physics {

std::string vectorFault(Vec3 v, float limit) {
  if (withinLimit(v, limit)) return {};
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return "is not finite";
  const double length = std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
  char text[96];
  std::snprintf(text, sizeof text, "is %g long, past the limit of %g", length, double(limit));
  return text;
}

std::string rotationFault(Quat q) { return finiteRotation(q) ? "" : "is not finite"; }

float usableMass(float mass) {
  if (std::isnan(mass)) return 1;
  return std::clamp(mass, kMinBodyMass, kMaxBodyMass);
}

}  // namespace tw::physics
