/*
 * Turns a model file into a tree of objects below the component's own. onCreated() gets the file
 * from the mesh table, walks its nodes in order, reuses or creates an object for each and records
 * it in `parts_`, which part() searches. Meshes are only named here, as file and node.
 */
#include "platform/render/Model.h"

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshTable.h"

namespace tw {

TW_BIND(Model) {
  b.field("model", &Model::model);
  b.field("material", &Model::material);
  b.field("castShadows", &Model::castShadows);
}

namespace {
SceneObject* directChild(SceneObject& parent, std::string_view name) {
  for (size_t i = 0; i < parent.childCount(); ++i)
    if (SceneObject* c = parent.child(i); c && c->name() == name) return c;
  return nullptr;
}
}  // namespace

void Model::onCreated() {
  // A second call after a successful build does nothing; after a failed read `parts_` is still
  // empty, so a later call tries again.
  if (model.empty() || !parts_.empty()) return;
  std::string why;
  const render::ModelFile* file = render::findModel(model, &why);
  if (!file) {
    Engine::get().reportOnce("Model.model:" + object().path() + ":" + model,
                             object().path() + ": Model.model \"" + model + "\": " + why + "; nothing is drawn");
    return;
  }
  std::vector<SceneObject*> made(file->nodes.size(), nullptr);
  for (size_t i = 0; i < file->nodes.size(); ++i) {
    const render::ModelNode& n = file->nodes[i];
    // Works in one pass because the file lists parents before their children, so the parent's
    // entry in `made` is already filled.
    SceneObject* parent = n.parent < 0 ? &object() : made[size_t(n.parent)];
    if (!parent) continue;
    SceneObject* part = directChild(*parent, n.name);
    if (!part) {
      part = Engine::get().createObject(n.name, parent);
      part->setLayer(object().layer());
      part->setLocalPosition(n.position);
      part->setLocalRotation(n.rotation);
      part->setLocalScale(n.scale);
    }
    made[i] = part;
    // Nodes without a mesh are recorded too, so part() also finds pure joints.
    parts_.push_back({n.name, ObjectRef(part)});
    if (n.mesh < 0 || part->getComponent<Renderer>()) continue;
    auto* r = part->addComponent<MeshRenderer>();
    r->mesh = model + "/" + n.name;
    r->material = material;
    r->castShadows = castShadows;
  }
}

SceneObject* Model::part(std::string_view name) const {
  for (const auto& [n, ref] : parts_)
    if (n == name) return ref.get();
  return nullptr;
}

}  // namespace tw
