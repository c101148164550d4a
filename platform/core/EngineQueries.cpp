// The engine's queries: its scene roots, and finding objects by path, name and tag and components by class.
#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"

namespace tw {

std::vector<SceneObject*> Engine::roots() const {
  std::vector<SceneObject*> out;
  for (const auto* list : {&sceneRoots_, &survivorRoots_})
    for (ObjectId id : *list)
      if (SceneObject* o = object(id)) out.push_back(o);
  return out;
}

SceneObject* Engine::findByPath(std::string_view path) const { return findInList(roots(), path); }

namespace {
template <class Fn>
bool walk(SceneObject& o, bool includeInactive, Fn&& fn) {
  if (!includeInactive && !o.activeInHierarchy()) return false;
  if (fn(o)) return true;
  for (SceneObject* c : o.children())
    if (walk(*c, includeInactive, fn)) return true;
  return false;
}
}  // namespace

SceneObject* Engine::findByName(std::string_view name, bool includeInactive) const {
  SceneObject* found = nullptr;
  for (SceneObject* r : roots())
    if (walk(*r, includeInactive, [&](SceneObject& o) { return o.name() == name ? (found = &o, true) : false; }))
      break;
  return found;
}

// From the tag index, in hierarchy order; the order is worked out only when more than one is active.
std::vector<SceneObject*> Engine::findAllByTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  auto it = tagged_.find(tag);
  if (it == tagged_.end()) return out;
  for (ObjectId id : it->second)
    if (SceneObject* o = object(id); o && o->activeInHierarchy()) out.push_back(o);
  if (out.size() > 1) {
    std::vector<std::pair<std::vector<size_t>, SceneObject*>> keyed;
    for (SceneObject* o : out) keyed.emplace_back(hierarchyOrder(*o), o);
    std::sort(keyed.begin(), keyed.end());
    for (size_t i = 0; i < out.size(); ++i) out[i] = keyed[i].second;
  }
  return out;
}

// The usual case, one active object with the tag, allocates nothing.
SceneObject* Engine::findByTag(std::string_view tag) const {
  auto it = tagged_.find(tag);
  if (it == tagged_.end()) return nullptr;
  SceneObject* only = nullptr;
  for (ObjectId id : it->second)
    if (SceneObject* o = object(id); o && o->activeInHierarchy()) {
      if (only) return findAllByTag(tag).front();
      only = o;
    }
  return only;
}

std::vector<Component*> Engine::findComponentsOfClass(const ClassInfo& cls, bool includeInactive) const {
  std::vector<Component*> out;
  for (SceneObject* r : roots())
    walk(*r, includeInactive, [&](SceneObject& o) {
      for (auto& c : o.components())
        if (c->classInfo().isA(cls)) out.push_back(c.get());
      return false;
    });
  return out;
}

Component* Engine::findComponentOfClass(const ClassInfo& cls, bool includeInactive) const {
  Component* found = nullptr;
  for (SceneObject* r : roots())
    if (walk(*r, includeInactive, [&](SceneObject& o) {
          for (auto& c : o.components())
            if (c->classInfo().isA(cls)) return (found = c.get(), true);
          return false;
        }))
      break;
  return found;
}

}  // namespace tw
