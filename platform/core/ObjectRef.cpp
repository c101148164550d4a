/*
 * Turns paths in scene data into handles, writes component handles back as paths, and builds
 * objects from stored templates. Component references go through readObjectId() first and then
 * look for the class on that object, so both kinds share its rules: null or "" is a valid empty
 * reference, and a failed read leaves the output unchanged.
 */
#include "platform/core/ObjectRef.h"

#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"

namespace tw {

ObjectRef::ObjectRef(const SceneObject* object) : id_(object ? object->id() : ObjectId{}) {}

std::string readObjectId(ObjectId& out, const json& v, const ReadContext& ctx) {
  if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
    out = {};
    return {};
  }
  if (!v.is_string()) return expected("an object path", v);
  std::string path = v.get<std::string>();
  // Without a resolver, every non-empty path fails like an unknown one.
  ObjectId id = ctx.resolve ? ctx.resolve(path) : ObjectId{};
  if (!id) return "no object at path \"" + path + "\"";
  out = id;
  return {};
}

std::string readComponentId(ComponentId& out, const ClassInfo& cls, const json& v, const ReadContext& ctx) {
  ObjectId id;
  std::string err = readObjectId(id, v, ctx);
  if (!err.empty()) return err;
  if (!id) {
    out = {};
    return {};
  }
  SceneObject* o = lookupObject(id);
  Component* c = o ? o->componentOf(cls) : nullptr;
  // A non-empty id can only have come from a string, so get<std::string>() does not throw here.
  if (!c) return "the object at \"" + v.get<std::string>() + "\" has no " + cls.name;
  out = c->id();
  return {};
}

json writeComponentId(ComponentId id) {
  Component* c = lookupComponent(id);
  // Only the object's path is stored; the class comes from the field's type on reading.
  return c ? json(c->object().path()) : json(nullptr);
}

std::string checkTemplate(const std::string& name) {
  std::string error;
  if (!content::readJson(content::templatePath(name), &error)) return "template \"" + name + "\": " + content::fileMessage(content::templatePath(name), error);
  return {};
}

SceneObject* ObjectTemplate::instantiate(Vec3 position, Quat rotation, SceneObject* parent) const {
  const json* tree = content::templateTree(name);
  if (!tree) return nullptr;
  BuildResult built = buildTree(*tree, content::templatePath(name));
  if (!built.errors.empty()) {
    for (const std::string& e : built.errors) log::error(e);
    return nullptr;
  }
  SceneObject* root = Engine::get().object(built.roots.front());
  root->setLocalPosition(position);
  root->setLocalRotation(rotation);
  if (parent) {
    // Placement is given in world terms, like any spawn.
    root->setLocalPosition(parent->inverseTransformPoint(position));
    // Undoing the parent's turn leaves the local part: a parent at yaw 90 and a wanted world yaw
    // of 120 give a local yaw of 30.
    root->setLocalRotation(parent->rotation().inverse() * rotation);
  }
  Engine::get().adopt(root, parent);
  return root;
}

}  // namespace tw
