/*
 * Keeps a process-wide list of handlers in priority order and offers each event down it until one
 * returns true.
 */
#include "platform/core/WindowEvents.h"

#include <algorithm>
#include <vector>

namespace tw::window_events {
namespace {
struct Entry {
  int id, priority;
  Handler handler;
};
std::vector<Entry>& entries() {
  static std::vector<Entry> list;
  return list;
}
int nextId = 1;
}  // namespace

int add(int priority, Handler handler) {
  auto& list = entries();
  Entry e{nextId++, priority, std::move(handler)};
  // Equal priorities run in the order added.
  auto at = std::upper_bound(list.begin(), list.end(), priority, [](int p, const Entry& x) { return p < x.priority; });
  list.insert(at, std::move(e));
  return nextId - 1;
}

void remove(int id) { std::erase_if(entries(), [&](const Entry& e) { return e.id == id; }); }

bool dispatch(const void* ev) {
  // A copy, so a handler that adds or removes entries cannot invalidate this walk.
  auto copy = entries();
  for (const Entry& e : copy)
    if (e.handler(ev)) return true;
  return false;
}
}  // namespace tw::window_events
