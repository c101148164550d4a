// MeshPass: draws a camera's share of the frame's mesh items with one lit shader, instanced: items that share a
// mesh and a material look (texture, tiling, flags) go out in one draw call, whatever their colours. Opaque
// items are grouped freely, the groups nearest first (the depth test then rejects hidden fragments before they
// are shaded); blended ones are drawn after, farthest first, merging only neighbours. Each item is one section of
// its mesh (a model's material look: base colour texture, alpha mode); cut-out sections (alpha mode MASK) are
// opaque items drawn with a discard below their cutoff. The shader is built in variants, one per combination of
// texture, cut-out, lighting, shadows, extra lights, fog and per-vertex lighting, so a fragment pays only
// for what its draw uses; groups wholly past the shadow distance take the unshadowed one, and a group gets only
// the point and spot lights whose range reaches it. Meshes that cover few pixels are drawn with their coarse
// level of detail. Also draws the depth-only pass that fills the main light's shadow map (with the built-in
// shapes' coarse meshes).
#pragma once
#include <memory>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/GlShader.h"
#include "platform/render/Mat4.h"

namespace tw::render {

// The lights and fog of one camera's pass.
struct PassLighting {
  static constexpr int kMaxLights = 4;
  Vec3 ambient;
  Vec3 sunTowards;        // unit vector towards the main light
  Vec3 sunColor;          // colour x intensity; zero without a directional light
  int lightCount = 0;     // point, spot and extra directional lights
  float position[kMaxLights * 4] = {};  // xyz; w: range (0 for directional, xyz then the direction towards it)
  float color[kMaxLights * 4] = {};     // rgb x intensity; w: 1 for a spot
  float spot[kMaxLights * 4] = {};      // xyz the direction the spot shines; w: cos of half its angle
  int fogMode = 0;        // 0 off, else FogMode
  Vec3 fogColor;
  Vec3 fogParams;         // density, start, end
};

struct PassView {
  Mat4 viewProjection;
  Vec3 cameraPosition;
  // Picks the level of detail: a mesh's bounding radius in pixels is radius x pixelsPerUnit, divided by its
  // distance for a perspective view. Below kCoarseBelowPixels the coarse mesh is drawn.
  float pixelsPerUnit = 0;
  bool orthographic = false;
  static constexpr float kCoarseBelowPixels = 24;
  bool shadows = false;
  Mat4 shadowMatrix;      // world -> the shadow map's clip space
  unsigned shadowTexture = 0;
  float shadowTexel = 0;  // 1 / map size
  float shadowDistance = 0;  // from the camera; no surface beyond it is shadowed
  unsigned excludeTexture = 0;  // the pass's own target: never sampled while drawn into
  // Sun, ambient light and fog worked out per vertex for unshadowed single-sided groups (point and spot lights
  // stay per fragment); the lowest quality's saving on a renderer that pays per fragment.
  bool vertexLighting = false;
};

class MeshPass {
 public:
  MeshPass();
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  // Builds the shaders and meshes in the current context if needed; false when they cannot be built.
  bool ready();
  // `items` index the list's meshes, already culled for the camera.
  void drawOpaque(const DrawList& list, const std::vector<int>& items, const PassView& view, const PassLighting& light);
  void drawBlended(const DrawList& list, const std::vector<int>& items, const PassView& view, const PassLighting& light);
  void drawDepth(const DrawList& list, const std::vector<int>& items, const Mat4& viewProjection);

 private:
  struct Gpu;
  struct Group;
  Group lookOf(const MeshItem& item, const PassView& view);
  // Fills the instance staging in `order`, one group per run of equal looks (`looks` parallel to `order`).
  std::vector<Group> makeGroups(const DrawList& list, const std::vector<int>& order, const std::vector<Group>& looks,
                                Vec3 cameraPosition, const PassLighting& light);
  void upload();
  void uploadNewMeshes();  // meshes named since the last pass (models read on first use)
  // The lit shader variant for `bits` (built on first use), or null when it does not build.
  const GlShader* variant(int bits);
  static int variantBits(const Group& group, const PassView& view, const PassLighting& light);
  // Binds the variant, setting the pass's view and lights on it when this pass has not yet; false when it
  // cannot be built.
  bool useVariant(int bits, const PassView& view, const PassLighting& light);
  void drawGroups(const std::vector<Group>& groups, const PassView& view, const PassLighting& light);
  // Sets the variant's light uniforms to the lights in `mask` (Group::lights), unless they hold those already.
  void setLights(const PassLighting& light, unsigned mask, int bits);
  void drawGroup(const Group& group);  // with the bound shader

  std::unique_ptr<Gpu> gpu_;
};

}  // namespace tw::render
