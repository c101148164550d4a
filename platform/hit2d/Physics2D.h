// Physics2D: ray casts against the enabled 2D colliders of active objects (Collider2D.h). Exact geometry in
// double precision on the colliders as they are placed at the moment of the call; nothing is cached.
#pragma once
#include <functional>
#include <limits>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace tw {
struct Affine2;
}  // namespace tw

namespace tw::hit2d {

class Collider2D;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  SceneObject* object = nullptr;
  Vec2 point;          // world 2D
  Vec2 normal;         // unit, facing back along the ray (the reverse direction for a hit at the origin)
  float distance = 0;  // from the ray's origin, in world 2D units
};

class Physics2D : public EngineSystem {
 public:
  static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

  // Every collider the ray from `origin` along `direction` meets within `distance`, one hit per collider
  // (its nearest), in order of distance; ties keep the order in which the colliders were enabled.
  // A zero direction meets nothing.
  static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance = kNoLimit);
  // The same with each collider placed by `frameOf` (its frame(), as a caller casting many rays while nothing
  // moves keeps it).
  static std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 direction, float distance,
                                              const std::function<Affine2(const Collider2D&)>& frameOf);
  // The nearest of those; false when there is none.
  static bool raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D& hit);

  void add(Collider2D& c);
  void remove(Collider2D& c);

 private:
  std::vector<ComponentId> colliders_;
};

}  // namespace tw::hit2d
