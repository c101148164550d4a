#include "platform/render/DrawList.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshTable.h"
#include "platform/render/ParticleHook.h"
#include "platform/render/TextMesh.h"

namespace tw::render {
namespace {

// The columns hold the scaled axes, so their longest length is the largest scale: (1, 2, 3) gives
// 3. Comparing squares needs just one root.
float maxScale(const Mat4& m) {
  Vec3 c0 = m.column(0), c1 = m.column(1), c2 = m.column(2);
  return std::sqrt(std::max({dot(c0, c0), dot(c1, c1), dot(c2, c2)}));
}

class Walker {
 public:
  explicit Walker(DrawList& out) : out_(out) {}

  void visit(SceneObject& o, const Mat4& parent) {
    // Returning here skips the whole subtree, so children of an inactive object are not drawn even
    // when they are active themselves.
    if (!o.activeSelf()) return;
    Mat4 model = parent * Mat4::trs(o.localPosition(), o.localRotation(), o.localScale());
    // Taken once per object, so its components share one number; children get higher ones.
    uint32_t order = next_++;
    for (const auto& c : o.components()) {
      if (!c->enabled()) continue;
      Component* comp = c.get();
      if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) addMesh(*mr, o, model, order);
      else if (auto* t = dynamic_cast<TextMesh*>(comp)) addText(*t, o, model, order);
      else if (auto* l = dynamic_cast<Light*>(comp)) out_.lights.push_back({l, model.column(3), model.column(2).normalized()});
      else if (auto* cam = dynamic_cast<Camera*>(comp)) out_.cameras.push_back({cam, order});
      else if (isSpriteSource(*comp)) out_.sprites.push_back({comp, model, o.layer(), order});
    }
    for (size_t i = 0; i < o.childCount(); ++i)
      if (SceneObject* child = o.child(i)) visit(*child, model);
  }

 private:
  void addMesh(const MeshRenderer& r, const SceneObject& o, const Mat4& model, uint32_t order) {
    int index = r.meshId();
    if (index < 0) return;  // reported when the renderer was created
    MeshItem m;
    m.mesh = index;
    m.model = model;
    m.centre = model.column(3);
    m.radius = meshRadius(index) * maxScale(model);
    m.material = &r.drawMaterial();
    m.layer = o.layer();
    m.castShadows = r.castShadows;
    m.receiveShadows = r.receiveShadows;
    m.mirrored = model.det3() < 0;
    m.order = order;
    const std::vector<SurfaceLook>& looks = meshLooks(index);
    for (size_t s = 0; s < looks.size(); ++s) {
      m.section = int(s);
      m.look = &looks[s];
      out_.meshes.push_back(m);
    }
  }

  void addText(const TextMesh& t, const SceneObject& o, const Mat4& model, uint32_t order) {
    if (t.text.empty()) return;
    const Color& m = t.drawMaterial().color;
    out_.texts.push_back({&t, model, {t.color.r * m.r, t.color.g * m.g, t.color.b * m.b, t.color.a * m.a}, o.layer(), order});
  }

  DrawList& out_;
  // Shared by all roots of one gather and back at 0 for the next, because each gather makes a new
  // Walker.
  uint32_t next_ = 0;
};
}  // namespace

bool MeshItem::blends() const {
  return material->blends() || (look && look->alpha == AlphaMode::Blend);
}

const std::vector<const char*>& builtInMeshNames() {
  static const std::vector<const char*> kNames = {"box", "sphere", "cylinder", "capsule", "cone", "plane", "quad"};
  return kNames;
}

void DrawList::clear() {
  // Clearing a vector keeps its capacity, so a list reused each frame soon stops allocating.
  meshes.clear();
  texts.clear();
  lights.clear();
  cameras.clear();
  sprites.clear();
}

void DrawList::gather() {
  clear();
  Walker w(*this);
  for (SceneObject* root : Engine::get().roots())
    if (root) w.visit(*root, Mat4::identity());
}

}  // namespace tw::render
