// DrawList: one frame's view of the scene for the renderer, gathered in a single walk in world order (roots in
// scene order, parents before children): what to draw, with world placements, and the lights and cameras.
// Pure CPU; pointers are valid until the scene changes (read it in the frame that gathered it).
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mat4.h"

namespace tw {
class Camera;
class Light;
class Material;
class TextMesh;
class SceneObject;
class Component;
}  // namespace tw

namespace tw::render {

struct SurfaceLook;

// One section of a renderer's mesh (most meshes have one).
struct MeshItem {
  int mesh = 0;                 // MeshTable number
  int section = 0;              // which of the mesh's sections
  const SurfaceLook* look = nullptr;  // the section's (MeshTable's meshLooks)
  Mat4 model;
  Vec3 centre;                  // world bounding sphere
  float radius = 0;
  const Material* material = nullptr;
  int layer = 0;
  bool castShadows = true, receiveShadows = true;
  bool mirrored = false;        // negative scale: faces wind the other way
  uint32_t order = 0;           // world order

  // Drawn in the blended pass: by its material, or by its model's alpha mode.
  bool blends() const;
};

struct TextItem {
  const TextMesh* text = nullptr;
  Mat4 model;
  Color color;                  // the text's colour times its material's
  int layer = 0;
  uint32_t order = 0;
};

struct LightItem {
  const Light* light = nullptr;
  Vec3 position;
  Vec3 direction;               // the way the light travels (the object's forward axis)
};

struct CameraItem {
  Camera* camera = nullptr;
  uint32_t order = 0;
};

// A component that is drawn as camera-facing sprites (particle systems): found in the walk, drawn by its own hook.
struct SpriteSourceItem {
  const Component* component = nullptr;
  Mat4 model;
  int layer = 0;
  uint32_t order = 0;
};

struct DrawList {
  std::vector<MeshItem> meshes;
  std::vector<TextItem> texts;
  std::vector<LightItem> lights;
  std::vector<CameraItem> cameras;
  std::vector<SpriteSourceItem> sprites;

  // Walks the running engine's scene.
  void gather();
  void clear();
};

// Mesh index order used by MeshItem::mesh.
const std::vector<const char*>& builtInMeshNames();

}  // namespace tw::render
