#include "platform/nav/NavSystem.h"

#include <algorithm>
#include <cmath>

#include <DetourCrowd.h>

#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"

namespace tw {
namespace {
template <class T>
void addOnce(std::vector<Ref<T>>& list, T* item) {
  for (const Ref<T>& r : list)
    if (r.get() == item) return;
  list.emplace_back(item);
}
template <class T>
void removeFrom(std::vector<Ref<T>>& list, T* item) {
  // Entries that already read null are swept out together with the item.
  std::erase_if(list, [item](const Ref<T>& r) { return !r.get() || r.get() == item; });
}
}  // namespace

void NavSystem::add(NavMeshSurface* s) { addOnce(surfaces_, s); }
void NavSystem::remove(NavMeshSurface* s) { removeFrom(surfaces_, s); }
void NavSystem::add(NavMeshAgent* a) { addOnce(agents_, a); }
void NavSystem::remove(NavMeshAgent* a) { removeFrom(agents_, a); }

std::vector<NavMeshSurface*> NavSystem::surfaces() const {
  std::vector<NavMeshSurface*> out;
  for (const Ref<NavMeshSurface>& r : surfaces_)
    if (NavMeshSurface* s = r.get()) out.push_back(s);
  return out;
}

NavMeshSurface* NavSystem::surfaceNear(Vec3 p, Vec3 halfExtents) const {
  NavMeshSurface* best = nullptr;
  float bestDistance = 0;
  for (NavMeshSurface* s : surfaces()) {
    Vec3 onMesh;
    if (!s->mesh() || !s->mesh()->nearest(p, halfExtents, &onMesh)) continue;
    float d = distance(p, onMesh);
    // The strict comparison keeps the surface added first when two are equally near.
    if (!best || d < bestDistance) best = s, bestDistance = d;
  }
  return best;
}

void NavSystem::step(float dt) {
  std::vector<NavMeshAgent*> agents;
  for (const Ref<NavMeshAgent>& r : agents_)
    if (NavMeshAgent* a = r.get()) agents.push_back(a);
  if (agents.empty()) return;
  // Room for every agent in every crowd before anyone joins, so no crowd is remade in the middle.
  std::vector<NavMeshSurface*> built;
  for (NavMeshSurface* s : surfaces())
    if (s->mesh()) {
      s->mesh()->crowd(int(agents.size()));
      built.push_back(s);
    }
  // A long frame (a slow phone, a stall) is walked in slices with arrival checked after each, so no
  // agent strides through its stopping distance (a hunter into a rider standing still) in one go.
  const int slices = std::clamp(int(std::ceil(dt / kMaxSlice)), 1, kMostSlices);
  const float slice = dt / float(slices);
  for (int i = 0; i < slices; ++i) {
    for (NavMeshAgent* a : agents) a->prepareStep(*this);
    if (slice > 0)
      for (NavMeshSurface* s : built) s->mesh()->crowdIfAny()->update(slice, nullptr);
    for (NavMeshAgent* a : agents) a->finishStep(slice);
  }
}

void NavSystem::afterFrame() { step(float(Engine::get().clock().deltaTime())); }

}  // namespace tw
