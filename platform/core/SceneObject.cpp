/*
 * Implements a node of the scene tree: its active state, its placement, its place among parents
 * and children, and its components. Parent and children are held as ids and resolved through the
 * engine on use, so hierarchy queries need the engine to exist. World placement and activity are
 * not cached: each query recurses up the parent chain, and world setters convert back into the
 * parent's frame before storing. Changes to the active flag or parent compare activity before and
 * after, and tell the engine only when it flipped.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"

namespace tw {

const ClassInfo& SceneObject::staticClass() {
  static const ClassInfo& info = []() -> const ClassInfo& {
    ClassInfo& i = reflection::add("SceneObject");
    i.isObject = true;
    ClassBuilder<SceneObject> b(i);
    b.method("SetActive", &SceneObject::SetActive);
    return i;
  }();
  return info;
}
// Calling staticClass() from a static initializer registers the class at program start, without
// waiting for a first use.
static const ClassInfo& tw_registered_SceneObject = SceneObject::staticClass();

void SceneObject::setTag(std::string t) {
  if (t == tag_) return;
  // Runs while tag_ still holds the old tag; the new one is stored only afterwards.
  if (id_.index != 0 && Engine::exists()) Engine::get().retag(*this, tag_, t);
  tag_ = std::move(t);
}

// The answer comes from the root: its attached_ flag decides once each object on the way up is
// active, so a tree still being built counts as inactive.
bool SceneObject::activeInHierarchy() const {
  if (!active_ || destroyed_) return false;
  if (SceneObject* p = parent()) return p->activeInHierarchy();
  return attached_;
}

void SceneObject::SetActive(bool on) {
  if (on == active_ || destroyed_) return;
  // Under an inactive parent both readings are false, so the flag changes and the engine hears
  // nothing.
  bool was = activeInHierarchy();
  active_ = on;
  bool now = activeInHierarchy();
  if (!was && now) Engine::get().objectBecameActive(*this);
  else if (was && !now) Engine::get().objectBecameInactive(*this);
}

void SceneObject::setLocalPosition(Vec3 p) { localPosition_ = p; }
void SceneObject::setLocalRotation(Quat q) { localRotation_ = q.normalized(); }
void SceneObject::setLocalScale(Vec3 s) { localScale_ = s; }

Vec3 SceneObject::transformPoint(Vec3 local) const {
  // Scale, then rotate, then move. With scale 2, no rotation and position (5,0,0), local (1,0,0)
  // becomes (7,0,0).
  Vec3 inParent = localPosition_ + localRotation_ * scale(localScale_, local);
  SceneObject* p = parent();
  return p ? p->transformPoint(inParent) : inParent;
}

Vec3 SceneObject::inverseTransformPoint(Vec3 world) const {
  SceneObject* p = parent();
  // Undoes transformPoint in reverse, outermost ancestor first. An axis with zero scale cannot be
  // inverted and yields 0.
  Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
  Vec3 v = localRotation_.inverse() * (inParent - localPosition_);
  auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

Vec3 SceneObject::position() const {
  SceneObject* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

void SceneObject::setPosition(Vec3 world) {
  SceneObject* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(world) : world;
}

Quat SceneObject::rotation() const {
  SceneObject* p = parent();
  return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void SceneObject::setRotation(Quat world) {
  SceneObject* p = parent();
  // Solves parent * local = world for local, hence the inverse on the left.
  localRotation_ = (p ? p->rotation().inverse() * world : world).normalized();
}

Vec3 SceneObject::lossyScale() const {
  SceneObject* p = parent();
  return p ? scale(p->lossyScale(), localScale_) : localScale_;
}

void SceneObject::rotate(Vec3 axis, float degrees, bool worldSpace) {
  Quat turn = Quat::axisAngle(axis, degrees);
  // A turn multiplied on the left acts about world axes, on the right about the object's own.
  if (worldSpace) setRotation(turn * rotation());
  else localRotation_ = (localRotation_ * turn).normalized();
}

void SceneObject::lookAt(Vec3 target, Vec3 up) {
  Vec3 dir = target - position();
  if (dir.length() < 1e-6f) return;
  setRotation(Quat::lookRotation(dir, up));
}

SceneObject* SceneObject::parent() const { return Engine::get().object(parent_); }

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
  if (newParent == parent() || newParent == this) return;
  for (SceneObject* p = newParent; p; p = p->parent())
    if (p == this) return;  // would make a cycle
  Engine& e = Engine::get();
  // World values and activity depend on the parent chain, so they must be read before detaching.
  Vec3 pos = position();
  Quat rot = rotation();
  Vec3 scl = lossyScale();
  bool wasActive = activeInHierarchy();
  bool wasLive = attached_ || parent();
  e.detachFromParent(*this);
  if (newParent) {
    parent_ = newParent->id();
    newParent->children_.push_back(id_);
  } else if (wasLive) {
    attached_ = true;
    e.addRoot(*this);
  }
  if (keepWorld) {
    setPosition(pos);
    setRotation(rot);
    // Divides out the new parent's scale per axis: world 6 under parent 2 stores 3. A zero parent
    // axis keeps the world value, avoiding a division by zero.
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3{1, 1, 1};
    localScale_ = {ps.x ? scl.x / ps.x : scl.x, ps.y ? scl.y / ps.y : scl.y, ps.z ? scl.z / ps.z : scl.z};
  }
  bool nowActive = activeInHierarchy();
  if (!wasActive && nowActive) e.objectBecameActive(*this);
  else if (wasActive && !nowActive) e.objectBecameInactive(*this);
}

SceneObject* SceneObject::child(size_t i) const {
  return i < children_.size() ? Engine::get().object(children_[i]) : nullptr;
}

// Ids that no longer resolve are skipped, so the result can be shorter than childCount() and its
// indexes can differ from child(i).
std::vector<SceneObject*> SceneObject::children() const {
  std::vector<SceneObject*> out;
  out.reserve(children_.size());
  for (ObjectId id : children_)
    if (SceneObject* c = Engine::get().object(id)) out.push_back(c);
  return out;
}

namespace {
// A path segment "NAME#K" names the K-th (from 1) of the siblings called NAME; 0 when there is no "#K".
int siblingNumber(std::string_view& segment) {
  size_t hash = segment.rfind('#');
  if (hash == std::string_view::npos || hash + 1 >= segment.size() || hash == 0) return 0;
  int k = 0;
  for (char ch : segment.substr(hash + 1)) {
    // The bound on k stops long digit runs before the int can overflow. "Tile#3" gives 3 and trims
    // the segment to "Tile"; "Tile#x" gives 0 and stays whole.
    if (ch < '0' || ch > '9' || k > 100000) return 0;
    k = k * 10 + (ch - '0');
  }
  if (k < 1) return 0;
  segment = segment.substr(0, hash);
  return k;
}
}  // namespace

SceneObject* findInList(const std::vector<SceneObject*>& candidates, std::string_view path) {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  const int k = siblingNumber(first);
  int seen = 0;
  for (SceneObject* c : candidates) {
    if (c->name() != first) continue;
    if (k && ++seen != k) continue;
    if (slash == std::string_view::npos) return c;
    // Without a number, a failed branch falls through to the next sibling of the same name, so
    // "Panel/Play" is found even if only the second Panel has Play.
    if (SceneObject* found = c->find(rest)) return found;
    if (k) return nullptr;  // the numbered sibling is the only one that may lead on
  }
  return nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const { return findInList(children(), path); }

SceneObject* SceneObject::root() {
  SceneObject* o = this;
  while (SceneObject* p = o->parent()) o = p;
  return o;
}

std::string SceneObject::path() const {
  SceneObject* p = parent();
  return p ? p->path() + "/" + name_ : name_;
}

Component* SceneObject::attach(std::unique_ptr<Component> c) {
  Engine& e = Engine::get();
  Component* raw = c.get();
  // The owner is set before the engine sees the component, and the list owns it before
  // enterComponent runs, so lookups on this object already find it by then.
  raw->object_ = this;
  e.registerComponent(raw);
  components_.push_back(std::move(c));
  if (activeInHierarchy()) e.enterComponent(*raw);
  return raw;
}

Component* SceneObject::addComponent(const ClassInfo& cls) {
  if (!cls.create) return nullptr;
  return attach(cls.create());
}

Component* SceneObject::componentOf(const ClassInfo& cls) const {
  for (auto& c : components_)
    if (c->classInfo().isA(cls)) return c.get();
  return nullptr;
}

Component* SceneObject::componentInChildren(const ClassInfo& cls, bool includeInactive) const {
  // This object's own components are searched even when it is inactive; the filter applies to
  // descendants only.
  if (Component* c = componentOf(cls)) return c;
  for (SceneObject* child : children()) {
    if (!includeInactive && !child->activeInHierarchy()) continue;
    if (Component* c = child->componentInChildren(cls, includeInactive)) return c;
  }
  return nullptr;
}

Component* findComponentOn(SceneObject& object, const ClassInfo& cls) { return object.componentOf(cls); }

std::string pathOf(ObjectId id) {
  SceneObject* o = lookupObject(id);
  return o ? o->path() : std::string();
}

}  // namespace tw
