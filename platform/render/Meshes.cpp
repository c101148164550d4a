#include "platform/render/Meshes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace tw::render {
namespace {

class Builder {
 public:
  uint16_t vertex(Vec3 p, Vec3 n, Vec2 uv) {
    mesh_.vertices.push_back({p, n.normalized(), uv, Color{}});  // built-in shapes are white: the material colours them
    return uint16_t(mesh_.vertices.size() - 1);
  }
  // Winds the triangle so that it faces along its vertices' normals, whatever order it was given in.
  void triangle(uint16_t a, uint16_t b, uint16_t c) {
    const auto& v = mesh_.vertices;
    Vec3 face = cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // Drops triangles without area. At a sphere's top pole all the ring's points coincide, so one
    // half of every quad there has nothing to draw and no face direction to compare.
    if (face.length() < 1e-9f) return;
    Vec3 n = v[a].normal + v[b].normal + v[c].normal;
    if (dot(face, n) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  void quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
    triangle(a, b, c);
    triangle(a, c, d);
  }
  MeshData finish() {
    // The mesh is moved out, so a Builder is spent after this call.
    for (const MeshVertex& v : mesh_.vertices) mesh_.radius = std::max(mesh_.radius, v.position.length());
    return std::move(mesh_);
  }

 private:
  MeshData mesh_;
};

MeshData box() {
  Builder b;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (Vec3 n : normals) {
    // `v` is the face's up direction, switched to z for the top and bottom, where y would be
    // parallel to the normal and the cross product zero. For the normal (1, 0, 0), `u` is (0, 0,
    // -1) and the first corner (0.5, -0.5, 0.5).
    Vec3 v = std::fabs(n.y) > 0.5f ? Vec3{0, 0, n.y > 0 ? 1.0f : -1.0f} : Vec3{0, 1, 0};
    Vec3 u = cross(v, n);
    Vec3 c = n * 0.5f;
    uint16_t i0 = b.vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
    uint16_t i1 = b.vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
    uint16_t i2 = b.vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
    uint16_t i3 = b.vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
    b.quad(i0, i1, i2, i3);
  }
  return b.finish();
}

// A ring-by-ring surface of revolution about y: `profile` gives (radius, y, normal radial part, normal y) per ring.
struct Ring {
  float radius, y, nr, ny, v;
};
// Each ring gets slices + 1 vertices: the last repeats the first one's position but has u = 1
// instead of 0, so the texture does not run backwards across the seam.
void revolve(Builder& b, const std::vector<Ring>& rings, int slices) {
  uint16_t first = 0;
  bool any = false;
  for (size_t r = 0; r < rings.size(); ++r) {
    for (int s = 0; s <= slices; ++s) {
      float a = 2 * kPi * float(s) / float(slices);
      float cx = std::cos(a), sz = std::sin(a);
      Vec3 p{rings[r].radius * cx, rings[r].y, rings[r].radius * sz};
      Vec3 n{rings[r].nr * cx, rings[r].ny, rings[r].nr * sz};
      uint16_t i = b.vertex(p, n, {float(s) / float(slices), rings[r].v});
      if (!any) first = i, any = true;
    }
  }
  const int stride = slices + 1;
  for (size_t r = 0; r + 1 < rings.size(); ++r)
    for (int s = 0; s < slices; ++s) {
      // With 24 slices the stride is 25, so ring 1, slice 2 of an otherwise empty Builder joins
      // vertices 27 and 28 to 52 and 53 on the next ring. `first` shifts this past vertices added
      // earlier.
      uint16_t a = uint16_t(first + r * stride + s), c = uint16_t(first + (r + 1) * stride + s);
      b.quad(a, uint16_t(a + 1), uint16_t(c + 1), c);
    }
}

void cap(Builder& b, float y, float radius, float ny, int slices) {
  // The rim has its own vertices, not the side's, because its normals point along y and a shared
  // vertex could hold only one normal.
  uint16_t centre = b.vertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
  std::vector<uint16_t> rim;
  for (int s = 0; s <= slices; ++s) {
    float a = 2 * kPi * float(s) / float(slices);
    rim.push_back(b.vertex({radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0},
                           {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}));
  }
  for (int s = 0; s < slices; ++s) b.triangle(centre, rim[s], rim[s + 1]);
}

// Segments around and along round shapes, at each level of detail.
struct Detail {
  int slices, arcSteps;
};
// Before triangles at the poles are dropped, a sphere has 24 * 16 * 2 = 768 of them in full and 10
// * 6 * 2 = 120 when coarse. Keep arcSteps even: capsule() halves it for each end.
constexpr Detail kFull{24, 16}, kCoarse{10, 6};

// Rings of a hemisphere-like arc from angle `from` to `to` (0 = top pole, pi = bottom pole), centred at `cy`.
void arcRings(std::vector<Ring>& rings, float cy, float from, float to, int steps, float v0, float v1) {
  for (int i = 0; i <= steps; ++i) {
    float t = from + (to - from) * float(i) / float(steps);
    float s = std::sin(t), c = std::cos(t);
    rings.push_back({0.5f * s, cy + 0.5f * c, s, c, v0 + (v1 - v0) * float(i) / float(steps)});
  }
}

MeshData sphere(Detail d) {
  Builder b;
  std::vector<Ring> rings;
  arcRings(rings, 0, 0, kPi, d.arcSteps, 1, 0);
  revolve(b, rings, d.slices);
  return b.finish();
}

MeshData capsule(Detail d) {
  Builder b;
  std::vector<Ring> rings;
  // No ring is needed for the tube: the upper arc ends at y = 0.5 and the lower one starts at y =
  // -0.5, and revolve() joins those neighbouring rings into the straight side.
  arcRings(rings, 0.5f, 0, kPi / 2, d.arcSteps / 2, 1, 0.75f);
  arcRings(rings, -0.5f, kPi / 2, kPi, d.arcSteps / 2, 0.25f, 0);
  revolve(b, rings, d.slices);
  return b.finish();
}

MeshData cylinder(Detail d) {
  Builder b;
  revolve(b, {{0.5f, 1, 1, 0, 1}, {0.5f, -1, 1, 0, 0}}, d.slices);
  cap(b, 1, 0.5f, 1, d.slices);
  cap(b, -1, 0.5f, -1, d.slices);
  return b.finish();
}

MeshData cone(Detail d) {
  Builder b;
  // The side's normal leans up by the slope: base radius 0.5 over height 1.
  float nr = 1 / std::sqrt(1.25f), ny = 0.5f / std::sqrt(1.25f);
  // The tip ring has a tiny radius, not 0, so its triangles stay large enough for triangle() to
  // keep and each slice has its own normal at the tip.
  revolve(b, {{0.0001f, 0.5f, nr, ny, 1}, {0.5f, -0.5f, nr, ny, 0}}, d.slices);
  cap(b, -0.5f, 0.5f, -1, d.slices);
  return b.finish();
}

MeshData flat(float size, Vec3 u, Vec3 v, Vec3 n) {
  Builder b;
  float h = size / 2;
  uint16_t i0 = b.vertex(u * -h + v * -h, n, {0, 0});
  uint16_t i1 = b.vertex(u * h + v * -h, n, {1, 0});
  uint16_t i2 = b.vertex(u * h + v * h, n, {1, 1});
  uint16_t i3 = b.vertex(u * -h + v * h, n, {0, 1});
  b.quad(i0, i1, i2, i3);
  return b.finish();
}

std::string lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
  // the cast.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

std::string_view canonicalMeshName(std::string_view name) {
  std::string n = lower(name);
  if (n == "cube") return "box";
  static constexpr std::array<std::string_view, 7> kNames = {"box", "sphere", "cylinder", "capsule", "cone", "plane", "quad"};
  for (std::string_view k : kNames)
    if (n == k) return k;
  return {};
}

std::vector<MeshSection> MeshData::drawnSections() const {
  if (!sections.empty()) return sections;
  return {MeshSection{0, uint32_t(indices.size()), {}}};
}

const MeshData* builtInMesh(std::string_view name, MeshDetail detail) {
  // The first call builds every shape at both levels, whatever name it asks for. Box, plane and
  // quad have one mesh, so both details give the same pointer.
  static const MeshData kBox = box(), kPlane = flat(10, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}),
                        kQuad = flat(1, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
  static const MeshData kSphere[2] = {sphere(kFull), sphere(kCoarse)};
  static const MeshData kCylinder[2] = {cylinder(kFull), cylinder(kCoarse)};
  static const MeshData kCapsule[2] = {capsule(kFull), capsule(kCoarse)};
  static const MeshData kCone[2] = {cone(kFull), cone(kCoarse)};
  const size_t d = detail == MeshDetail::Coarse ? 1 : 0;
  std::string_view n = canonicalMeshName(name);
  if (n == "box") return &kBox;
  if (n == "sphere") return &kSphere[d];
  if (n == "cylinder") return &kCylinder[d];
  if (n == "capsule") return &kCapsule[d];
  if (n == "cone") return &kCone[d];
  if (n == "plane") return &kPlane;
  if (n == "quad") return &kQuad;
  return nullptr;
}

}  // namespace tw::render
