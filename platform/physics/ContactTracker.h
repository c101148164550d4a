// ContactTracker: the pairs of colliders in contact, step by step. After each Bullet step it reads the pairs
// touching now from the narrow phase (the real shapes, not bounding boxes), compares them with those of the
// step before, and runs the enter and exit callbacks on both sides (see Collider.h for who hears what).
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/core/Handle.h"

class btCollisionDispatcher;
class btPersistentManifold;
struct btManifoldPoint;

namespace tw::physics {

class ContactTracker {
 public:
  // Finds who came and who went since the last call, and tells them.
  void update(btCollisionDispatcher& dispatcher);
  // Forgets every contact of `collider` without telling anyone (it was switched off).
  void drop(ComponentId collider);
  // Pairs in contact after the last update.
  size_t count() const { return contacts_.size(); }

 private:
  struct Contact {
    ComponentId a, b;  // a is the older collider (lower slot): it hears first
    bool trigger = false;
  };
  using KeyedContact = std::pair<uint64_t, Contact>;
  struct Touch {
    Contact contact;
    float distance = std::numeric_limits<float>::max();
  };

  void gatherTouching(btCollisionDispatcher& dispatcher);
  static bool pairAt(const btPersistentManifold& m, const btManifoldPoint& pt, Touch& out);
  static void dispatch(const Contact& c, bool enter);
  static void deliver(ComponentId self, ComponentId other, bool trigger, bool enter);

  std::vector<KeyedContact> contacts_;  // the pairs in contact after the last update, by pair key, ascending
  // What an update fills and empties, kept so that a step takes no memory of its own.
  std::vector<std::pair<uint64_t, Touch>> touching_;
  std::vector<KeyedContact> next_;
};

}  // namespace tw::physics
