// Generational handles: an index into the engine's tables plus the generation of the slot.
// Zero is empty; a handle whose target was destroyed reads as empty, so a stale reference never crashes.
#pragma once
#include <cstdint>

namespace tw {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const ObjectId&) const = default;
};

struct ComponentId {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return index != 0; }
  bool operator==(const ComponentId&) const = default;
};

}  // namespace tw
