#include "platform/hit2d/Physics2D.h"

#include <algorithm>

#include "platform/hit2d/Collider2D.h"

namespace tw::hit2d {

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance) {
  return raycastAll(origin, direction, distance, [](const Collider2D& c) { return c.frame(); });
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 direction, float distance,
                                                const std::function<Affine2(const Collider2D&)>& frameOf) {
  std::vector<RaycastHit2D> hits;
  float length = direction.length();
  if (!(length > 0) || !(distance >= 0)) return hits;
  Vec2 unit = direction * (1 / length);
  Engine& engine = Engine::get();
  for (ComponentId id : engine.system<Physics2D>().colliders_) {
    auto* c = static_cast<Collider2D*>(engine.component(id));
    RaycastHit2D hit;
    if (!c || !c->raycastIn(frameOf(*c), origin, unit, distance, hit)) continue;
    hit.collider = c;
    hit.object = &c->object();
    hits.push_back(hit);
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return hits;
}

bool Physics2D::raycast(Vec2 origin, Vec2 direction, float distance, RaycastHit2D& hit) {
  std::vector<RaycastHit2D> hits = raycastAll(origin, direction, distance);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

void Physics2D::add(Collider2D& c) {
  if (std::find(colliders_.begin(), colliders_.end(), c.id()) == colliders_.end()) colliders_.push_back(c.id());
}

void Physics2D::remove(Collider2D& c) { std::erase(colliders_, c.id()); }

}  // namespace tw::hit2d
