// Model: shows a glTF model (content/models) as a tree of child objects, one per node, each at the node's rest
// placement with a MeshRenderer for the node's own mesh, so that behaviours can move the parts (legs, a neck, a
// tail). A child that scene data already gives the node's name is kept where it is (so that other fields can
// refer to it) and only gets the mesh when it has no renderer. Still scenery needs no Model: a MeshRenderer can
// draw a whole model as one mesh ("tree_pine.glb").
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/Material.h"

namespace tw {

class Model : public Component {
  TW_CLASS(Model, Component)
 public:
  std::string model;            // a file in content/models ("hunter.glb"); default none
  MaterialRef material;         // given to every part (its colour tints the vertex colours); default none
  bool castShadows = true;      // default true

  void onCreated() override;    // builds the parts; a model that cannot be read is reported once
  // The part made for the node called `name`, or null.
  SceneObject* part(std::string_view name) const;

 private:
  std::vector<std::pair<std::string, ObjectRef>> parts_;
};

}  // namespace tw
