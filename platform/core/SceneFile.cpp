/*
 * Turns scene JSON into detached object trees in two passes and collects the errors of both.
 * buildScene and buildTree check the outer shape and pass each root to a TreeBuilder, which
 * creates objects and components recursively and queues each component with its JSON. finish()
 * must come last: it fills the queued fields, when path lookups can see the whole tree, and
 * returns either root ids or errors, never both. The queue points into the caller's JSON, so the
 * document must stay alive and unchanged until then.
 */
#include "platform/core/SceneFile.h"

#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"

namespace tw {
namespace {

using content::pointerKey;

// Holds the state of one document's build. It is used for a single build, since finish() moves the
// errors out and may discard the roots.
class TreeBuilder {
 public:
  explicit TreeBuilder(std::string file) : file_(std::move(file)) {}

  BuildResult finish() {
    ReadContext ctx;
    // The resolver captures this builder, and the context holding it lives only as long as this
    // call.
    ctx.resolve = [this](std::string_view path) { return resolve(path); };
    for (const Pending& p : pending_) fillFields(p, ctx);
    BuildResult result;
    result.errors = std::move(errors_);
    // Tested after the fields are filled, so one bad field in one component discards all the
    // roots, including those without errors.
    if (!result.errors.empty()) {
      for (ObjectId r : roots_) Engine::get().discardDetached(r);
    } else {
      result.roots = roots_;
    }
    return result;
  }

  void buildRoot(const json& o, std::string at) {
    // A root with errors further down is still recorded, which is how finish() can discard it.
    // Only a root that could not be created is left out.
    if (SceneObject* obj = buildObject(o, addPlace(-1, std::move(at)), nullptr, 0)) roots_.push_back(obj->id());
  }
  void error(const std::string& at, const std::string& sentence) { errors_.push_back(file_ + ":" + at + ": " + sentence); }
  void treeIsTemplate() { template_ = true; }

 private:
  // One component waiting for its fields. The data pointer refers to the caller's JSON and does
  // not own it.
  struct Pending {
    Component* component;
    const json* data;
    int place;
  };
  // Where a value is, as its parent's place and the last steps of its pointer ("/children/3"): an object deep
  // in a tree costs its own steps, not a copy of the whole pointer. Spelled out only for a message.
  struct Place {
    int parent;
    std::string steps;
  };
  // Returns an index and not a pointer, because places_ may reallocate as it grows. A parent of -1
  // marks a root.
  int addPlace(int parent, std::string steps) {
    places_.push_back({parent, std::move(steps)});
    return int(places_.size()) - 1;
  }
  std::string pointer(int place) const {
    std::vector<const std::string*> steps;
    // Collects the steps from the value up to its root, then joins them in reverse. A component in
    // a child yields "/components/1", "/children/3", "/objects/0", which becomes
    // "/objects/0/children/3/components/1".
    for (int p = place; p >= 0; p = places_[size_t(p)].parent) steps.push_back(&places_[size_t(p)].steps);
    std::string out;
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) out += **it;
    return out;
  }

  // Finds the object a reference path names, or returns an empty id. It runs from finish(), after
  // the roots have been recorded.
  ObjectId resolve(std::string_view path) const {
    Engine& e = Engine::get();
    if (template_ && !roots_.empty()) {
      SceneObject* root = e.object(roots_.front());
      if (!root) return {};
      if (path == ".") return root->id();
      // Template paths start below the root, but the root's own name may lead. With a root "Car",
      // both "Body/Wheel" and "Car/Body/Wheel" reach the same object. The path is tried as written
      // first, so a match below the root wins over the root's name.
      if (SceneObject* o = root->find(path)) return o->id();
      size_t slash = path.find('/');
      if (path.substr(0, slash) == root->name()) {
        if (slash == std::string_view::npos) return root->id();
        if (SceneObject* o = root->find(path.substr(slash + 1))) return o->id();
      }
      return {};
    }
    // In a scene the first step must name a root. Without a slash, substr takes the whole path and
    // the first root of that name is the answer. If several roots share the name, the rest of the
    // path is tried in each until one has it.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (ObjectId id : roots_) {
      SceneObject* r = e.object(id);
      if (!r || r->name() != first) continue;
      if (slash == std::string_view::npos) return id;
      if (SceneObject* o = r->find(path.substr(slash + 1))) return o->id();
    }
    return {};
  }

  bool readVec(const json& o, const char* key, int place, Vec3& out) {
    // A missing key counts as success and leaves the caller's default in place, which is how scale
    // stays 1, 1, 1. False means an error was recorded and the caller skips the setter.
    if (!o.contains(key)) return true;
    std::string err = readFloats(&out.x, 3, o[key]);
    if (err.empty()) return true;
    report(pointer(place) + "/" + key, err);
    return false;
  }

  // Errors from codecs may carry a pointer suffix: "/3: sentence".
  void report(const std::string& at, const std::string& err) {
    // With the place "/objects/0/position", the error "/1: expected a number" is reported at
    // "/objects/0/position/1" with the sentence "expected a number".
    if (!err.empty() && err[0] == '/') {
      size_t colon = err.find(": ");
      if (colon != std::string::npos) return error(at + err.substr(0, colon), err.substr(colon + 2));
    }
    error(at, err);
  }

  // `depth` counts objects above this one: a tree not read through content::readJson is held to the same limit.
  SceneObject* buildObject(const json& o, int place, SceneObject* parent, size_t depth) {
    // Null is returned only when no object was created for this node. Later errors are recorded
    // and building goes on, so one run reports as many as it can.
    if (!o.is_object()) {
      error(pointer(place), expected("an object", o));
      return nullptr;
    }
    // The limit is halved because each level of objects takes two levels of JSON: the object and
    // its "children" list. Testing before anything is created also bounds the recursion.
    if (depth > content::kMaxJsonDepth / 2) {
      error(pointer(place), "objects nest deeper than " + std::to_string(content::kMaxJsonDepth / 2) + " levels");
      return nullptr;
    }
    // The pointer is put together only when an error needs it.
    auto at = [&] { return pointer(place); };
    static const char* kKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};
    for (auto it = o.begin(); it != o.end(); ++it)
      if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return it.key() == k; }) == std::end(kKeys))
        error(at() + "/" + pointerKey(it.key()), "unknown key \"" + it.key() + "\" in an object");
    if (!o.contains("name") || !o["name"].is_string() || o["name"].get<std::string>().empty()) {
      error(at() + "/name", "an object needs a non-empty \"name\"");
      return nullptr;
    }
    SceneObject* obj = Engine::get().createDetached(o["name"].get<std::string>());
    if (parent) obj->setParent(parent, false);
    if (o.contains("tag")) {
      if (o["tag"].is_string()) obj->setTag(o["tag"].get<std::string>());
      else error(at() + "/tag", expected("a string", o["tag"]));
    }
    if (o.contains("layer")) {
      const json& l = o["layer"];
      // The type is tested first, so 3.0 is refused as a float, and the range is tested in 64 bits
      // before narrowing to int.
      if (l.is_number_integer() && l.get<int64_t>() >= 0 && l.get<int64_t>() <= 31) obj->setLayer(l.get<int>());
      else error(at() + "/layer", expected("a render layer from 0 to 31", l));
    }
    if (o.contains("active")) {
      if (o["active"].is_boolean()) obj->SetActive(o["active"].get<bool>());
      else error(at() + "/active", expected("true or false", o["active"]));
    }
    Vec3 position, rotation, scaleV{1, 1, 1};
    if (readVec(o, "position", place, position)) obj->setLocalPosition(position);
    if (readVec(o, "rotation", place, rotation)) obj->setLocalEulerAngles(rotation);
    if (readVec(o, "scale", place, scaleV)) obj->setLocalScale(scaleV);
    if (o.contains("components")) buildComponents(*obj, o["components"], place);
    if (o.contains("children")) {
      const json& kids = o["children"];
      if (!kids.is_array()) error(at() + "/children", expected("a list of objects", kids));
      else
        for (size_t i = 0; i < kids.size(); ++i)
          buildObject(kids[i], addPlace(place, "/children/" + std::to_string(i)), obj, depth + 1);
    }
    return obj;
  }

  void buildComponents(SceneObject& obj, const json& list, int objectPlace) {
    const std::string at = pointer(objectPlace) + "/components";
    if (!list.is_array()) return error(at, expected("a list of components", list));
    // A bad entry is skipped and the rest are still checked. Places use the position in the list,
    // so skipped entries don't shift later ones.
    for (size_t i = 0; i < list.size(); ++i) {
      const json& c = list[i];
      const std::string here = at + "/" + std::to_string(i);
      if (!c.is_object()) {
        error(here, expected("a component object", c));
        continue;
      }
      if (!c.contains("type") || !c["type"].is_string()) {
        error(here + "/type", "a component needs a \"type\" naming its class");
        continue;
      }
      std::string type = c["type"].get<std::string>();
      const ClassInfo* cls = reflection::find(type);
      // A registered class with no create function can't be added to an object, so it gets the
      // same error as an unknown name.
      if (!cls || !cls->create) {
        error(here + "/type", "unknown component class \"" + type + "\"");
        continue;
      }
      Component* comp = obj.addComponent(*cls);
      // Set in the first pass, as it refers to no other object; the remaining keys wait for
      // fillFields.
      if (c.contains("enabled")) {
        if (c["enabled"].is_boolean()) comp->SetEnabled(c["enabled"].get<bool>());
        else error(here + "/enabled", expected("true or false", c["enabled"]));
      }
      pending_.push_back({comp, &c, addPlace(objectPlace, "/components/" + std::to_string(i))});
    }
  }

  void fillFields(const Pending& p, const ReadContext& ctx) {
    const ClassInfo& cls = p.component->classInfo();
    for (auto it = p.data->begin(); it != p.data->end(); ++it) {
      // buildComponents has already dealt with these two keys.
      if (it.key() == "type" || it.key() == "enabled") continue;
      auto at = [&] { return pointer(p.place) + "/" + pointerKey(it.key()); };
      const FieldInfo* f = cls.field(it.key());
      // A field that exists but is not marked designer is reported just like one that doesn't
      // exist.
      if (!f || !f->designer) {
        error(at(), cls.name + " has no field \"" + it.key() + "\"");
        continue;
      }
      std::string err = f->set(p.component, it.value(), ctx);
      if (!err.empty()) report(at(), err);
    }
  }

  std::string file_;
  bool template_ = false;
  std::vector<std::string> errors_;
  std::vector<ObjectId> roots_;
  std::vector<Pending> pending_;
  std::vector<Place> places_;
};

}  // namespace

// A wrong name or an unknown key does not stop the objects from being built and checked. Only a
// document that isn't an object, or has no list of objects, ends early, and that too goes through
// finish() to hand over the errors.
BuildResult buildScene(const json& doc, const std::string& file, const std::string& expectName) {
  TreeBuilder b(file);
  if (!doc.is_object()) {
    b.error("", expected("a scene object {\"name\", \"objects\"}", doc));
    return b.finish();
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "name" && it.key() != "objects") b.error("/" + pointerKey(it.key()), "unknown key \"" + it.key() + "\" in a scene");
  if (!doc.contains("name") || !doc["name"].is_string()) b.error("/name", "a scene needs a \"name\"");
  else if (!expectName.empty() && doc["name"].get<std::string>() != expectName)
    b.error("/name", "the scene is named \"" + doc["name"].get<std::string>() + "\", expected \"" + expectName + "\"");
  if (!doc.contains("objects") || !doc["objects"].is_array()) {
    b.error("/objects", "a scene needs a list of \"objects\"");
    return b.finish();
  }
  const json& objects = doc["objects"];
  for (size_t i = 0; i < objects.size(); ++i) b.buildRoot(objects[i], "/objects/" + std::to_string(i));
  return b.finish();
}

BuildResult buildTree(const json& object, const std::string& file) {
  TreeBuilder b(file);
  // Set before finish(), which is where paths are resolved. The root's place is the empty string,
  // so messages for its first child start at "/children/0".
  b.treeIsTemplate();
  b.buildRoot(object, "");
  return b.finish();
}

}  // namespace tw
