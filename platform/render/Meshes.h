// Meshes: the built-in shapes a MeshRenderer names, as plain vertex and index lists (no GL here).
// Sizes in the object's frame before scale, centred on the origin:
//   "box"      1 x 1 x 1 cube ("cube" too)
//   "sphere"   diameter 1
//   "cylinder" diameter 1, height 2 (y from -1 to 1), capped
//   "capsule"  diameter 1, height 2 overall (hemispheres of radius 0.5 on a 1-unit tube)
//   "cone"     base diameter 1 at y = -0.5, tip at y = 0.5
//   "plane"    10 x 10 on the x-z plane, facing +y
//   "quad"     1 x 1 on the x-y plane, facing -z (seen from a camera that looks along +z)
// Names are case-insensitive. Triangles wind counter-clockwise about their outward normal.
// Round shapes come in two levels of detail: the full one, and a coarse one
// (a sixth of the triangles) for when they cover few pixels, and for shadow maps.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace tw::render {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Color color;  // multiplies the material's colour; white for the built-in shapes
};

// How a model's material draws a stretch of its triangles. The base colour factor is already in the vertex
// colours; what is left is the base colour texture and the alpha mode.
enum class AlphaMode : uint8_t {
  Opaque,  // alpha ignored
  Mask,    // cut out where alpha is below `cutoff`, otherwise opaque
  Blend,   // blended by alpha, drawn after the opaque surfaces
};
struct SurfaceLook {
  std::string texture;  // a picture-cache name (Pictures.h); empty for none
  AlphaMode alpha = AlphaMode::Opaque;
  float cutoff = 0.5f;  // for Mask
  bool operator==(const SurfaceLook&) const = default;
};

// A run of a mesh's indices drawn with one look.
struct MeshSection {
  uint32_t first = 0, count = 0;  // in indices
  SurfaceLook look;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle; the GPU copy is 16-bit where the vertices allow
  // In index order, covering every index; empty means one plain section of them all (the built-in shapes).
  std::vector<MeshSection> sections;
  float radius = 0;               // bounding sphere about the origin

  // `sections`, or the one plain section of every index.
  std::vector<MeshSection> drawnSections() const;
};

enum class MeshDetail { Full = 0, Coarse = 1 };

// The built-in mesh called `name`, or null for an unknown name. Built once, kept for the run.
const MeshData* builtInMesh(std::string_view name, MeshDetail detail = MeshDetail::Full);
// The canonical name ("box" for "Cube"), or empty for an unknown name.
std::string_view canonicalMeshName(std::string_view name);

}  // namespace tw::render
