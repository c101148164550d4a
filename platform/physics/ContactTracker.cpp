// ContactTracker: the contact pairs of one step beside those of the step before, and their callbacks.
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsEntry.h"

namespace tw::physics {
namespace {

uint64_t pairKey(ComponentId a, ComponentId b) {
  uint32_t lo = std::min(a.index, b.index), hi = std::max(a.index, b.index);
  return (uint64_t(lo) << 32) | hi;
}

// Whether a pair of parts is reported: a trigger contact needs a Rigidbody on one side, a collision a dynamic
// solid body on one side.
bool qualifies(const Part& a, const Entry& ea, const Part& b, const Entry& eb, bool trigger) {
  if (trigger) return hasBody(a.role) || hasBody(b.role);
  auto dynamicSolid = [](const Part& p, const Entry& e) { return p.role == Role::BodySolid && e.body && !e.kinematic; };
  return dynamicSolid(a, ea) || dynamicSolid(b, eb);
}

Collider* live(ComponentId id) {
  auto* c = static_cast<Collider*>(Engine::get().component(id));
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

// True when every point between the two objects stands for the same pair of parts: neither is a body of several
// shapes, whose points name the child they touch.
bool onePairPerManifold(const btPersistentManifold& m) {
  auto single = [](const btCollisionObject* obj) {
    auto* e = static_cast<const Entry*>(obj->getUserPointer());
    return !e || obj->getUserIndex() >= 0 || !e->compound;
  };
  return single(m.getBody0()) && single(m.getBody1());
}

}  // namespace

// The pair a manifold point stands for, when it is one to report: `a` the older collider (lower slot), which hears
// first whatever Bullet's order.
bool ContactTracker::pairAt(const btPersistentManifold& m, const btManifoldPoint& pt, Touch& out) {
  const Entry *ea = nullptr, *eb = nullptr;
  const Part* a = partOf(m.getBody0(), pt.m_index0, ea);
  const Part* b = partOf(m.getBody1(), pt.m_index1, eb);
  if (!a || !b || ea == eb) return false;
  bool trigger = a->trigger || b->trigger;
  if (!qualifies(*a, *ea, *b, *eb, trigger)) return false;
  if (b->collider.index < a->collider.index) std::swap(a, b);
  out.contact = {a->collider, b->collider, trigger};
  out.distance = float(pt.getDistance());
  return true;
}

// Fills touching_ with one entry per pair that has points now, by key ascending, at its nearest point.
void ContactTracker::gatherTouching(btCollisionDispatcher& dispatcher) {
  auto& now = touching_;
  now.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
    const int points = m.getNumContacts();
    Touch t;
    if (points > 0 && onePairPerManifold(m)) {
      if (!pairAt(m, m.getContactPoint(0), t)) continue;
      for (int k = 1; k < points; ++k) t.distance = std::min(t.distance, float(m.getContactPoint(k).getDistance()));
      now.push_back({pairKey(t.contact.a, t.contact.b), t});
      continue;
    }
    for (int k = 0; k < points; ++k)
      if (pairAt(m, m.getContactPoint(k), t)) now.push_back({pairKey(t.contact.a, t.contact.b), t});
  }
  std::sort(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  // One entry per pair, at its nearest point.
  size_t kept = 0;
  for (size_t i = 0; i < now.size(); ++i) {
    if (kept > 0 && now[kept - 1].first == now[i].first) {
      now[kept - 1].second.distance = std::min(now[kept - 1].second.distance, now[i].second.distance);
      continue;
    }
    now[kept++] = now[i];
  }
  now.resize(kept);
}

// Walks the pairs touching now beside those of the last step, both by key, to find who came and who went.
void ContactTracker::update(btCollisionDispatcher& dispatcher) {
  gatherTouching(dispatcher);
  std::vector<Contact> enters, exits;
  auto& next = next_;
  next.clear();
  size_t old = 0;
  for (const auto& [key, t] : touching_) {
    for (; old < contacts_.size() && contacts_[old].first < key; ++old)
      if (contacts_[old].second.trigger) exits.push_back(contacts_[old].second);
    const bool known = old < contacts_.size() && contacts_[old].first == key;
    if (known) ++old;
    // A new pair must really touch; a known one lasts while Bullet keeps a point for it.
    if (!known && t.distance > 0) continue;
    if (!known) enters.push_back(t.contact);
    next.emplace_back(key, t.contact);
  }
  for (; old < contacts_.size(); ++old)
    if (contacts_[old].second.trigger) exits.push_back(contacts_[old].second);
  contacts_.swap(next);
  for (const Contact& c : exits) dispatch(c, false);
  for (const Contact& c : enters) dispatch(c, true);
}

void ContactTracker::drop(ComponentId collider) {
  std::erase_if(contacts_, [&](const auto& kv) { return kv.second.a == collider || kv.second.b == collider; });
}

void ContactTracker::dispatch(const Contact& c, bool enter) {
  deliver(c.a, c.b, c.trigger, enter);
  deliver(c.b, c.a, c.trigger, enter);
}

void ContactTracker::deliver(ComponentId self, ComponentId other, bool trigger, bool enter) {
  Collider* mine = live(self);
  if (!mine || !live(other)) return;
  Engine::get().forEachBehaviourOn(mine->object(), [&](Behaviour& b) {
    Collider* theirs = live(other);
    if (!live(self) || !theirs) return;  // switched off by an earlier callback
    if (!trigger) b.onCollisionEnter(theirs->object());
    else if (enter) b.onTriggerEnter(*theirs);
    else b.onTriggerExit(*theirs);
  });
}

}  // namespace tw::physics
