// Weak references that scene data fills in: to an object, to a component of a given class, to a template.
// They read as empty once the target is destroyed. In scene data each is an object path from a root
// ("Canvas/Menu/Play"), or a template name; null or "" means none.
#pragma once
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace tw {

class SceneObject;
class Component;

Component* lookupComponent(ComponentId id);
Component* findComponentOn(SceneObject& object, const ClassInfo& cls);
std::string pathOf(ObjectId id);

class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const SceneObject* object);  // NOLINT: a reference is made from an object freely
  explicit ObjectRef(ObjectId id) : id_(id) {}
  SceneObject* get() const { return lookupObject(id_); }
  SceneObject* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  bool operator==(const ObjectRef& o) const { return id_ == o.id_; }

 private:
  ObjectId id_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(const T* c) : id_(c ? c->id() : ComponentId{}) {}  // NOLINT
  T* get() const { return static_cast<T*>(lookupComponent(id_)); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  ComponentId id() const { return id_; }

 private:
  ComponentId id_;
};

// A stored object tree in content/templates/NAME.json.
struct ObjectTemplate {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  // Builds a copy with this world position and rotation under `parent` (or as a scene root);
  // null when the template is missing or broken (reported to the log).
  SceneObject* instantiate(Vec3 position, Quat rotation, SceneObject* parent = nullptr) const;
};

std::string readObjectId(ObjectId& out, const json& v, const ReadContext& ctx);
std::string readComponentId(ComponentId& out, const ClassInfo& cls, const json& v, const ReadContext& ctx);
std::string checkTemplate(const std::string& name);
json writeComponentId(ComponentId id);

template <>
struct FieldCodec<ObjectRef> {
  static std::string read(ObjectRef& out, const json& v, const ReadContext& ctx) {
    ObjectId id;
    std::string err = readObjectId(id, v, ctx);
    if (err.empty()) out = ObjectRef(id);
    return err;
  }
  static json write(const ObjectRef& r) { return r.get() ? json(pathOf(r.id())) : json(nullptr); }
};

template <class T>
struct FieldCodec<Ref<T>> {
  static std::string read(Ref<T>& out, const json& v, const ReadContext& ctx) {
    ComponentId id;
    std::string err = readComponentId(id, T::staticClass(), v, ctx);
    if (err.empty()) out = Ref<T>(static_cast<T*>(lookupComponent(id)));
    return err;
  }
  static json write(const Ref<T>& r) { return writeComponentId(r.id()); }
};

template <>
struct FieldCodec<ObjectTemplate> {
  static std::string read(ObjectTemplate& out, const json& v, const ReadContext& ctx) {
    if (v.is_null()) { out.name.clear(); return {}; }
    if (!v.is_string()) return expected("a template name", v);
    std::string name = v.get<std::string>();
    if (ctx.checkTemplates && !name.empty()) {
      std::string err = checkTemplate(name);
      if (!err.empty()) return err;
    }
    out.name = std::move(name);
    return {};
  }
  static json write(const ObjectTemplate& t) { return t.name; }
};

}  // namespace tw
