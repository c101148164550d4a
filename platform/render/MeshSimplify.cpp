#include "platform/render/MeshSimplify.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace tw::render {

MeshData clusterVertices(const MeshData& mesh, int cellsAcross) {
  MeshData out;
  out.radius = mesh.radius;
  if (mesh.vertices.empty() || cellsAcross < 1) return out;
  // The grid spans the finite positions; a position that is not finite (a broken model) falls in the first cell
  // rather than turning into a cell number.
  constexpr float kHuge = std::numeric_limits<float>::max();
  Vec3 lo{kHuge, kHuge, kHuge}, hi{-kHuge, -kHuge, -kHuge};
  for (const MeshVertex& v : mesh.vertices) {
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z)) continue;
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  float cell = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 1e-6f}) / float(cellsAcross);
  auto cellOf = [&](Vec3 p) {
    auto at = [&](float v, float from) {
      const float t = (v - from) / cell;
      return t >= 0 ? int(std::min(t, float(cellsAcross))) : 0;  // false for NaN as well
    };
    return std::array<int, 3>{at(p.x, lo.x), at(p.y, lo.y), at(p.z, lo.z)};
  };

  // Sum each cell's vertices, then divide.
  std::map<std::array<int, 3>, int> cellIndex;
  std::vector<int> counts;
  std::vector<uint32_t> remap(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    const MeshVertex& v = mesh.vertices[i];
    auto [it, added] = cellIndex.emplace(cellOf(v.position), int(out.vertices.size()));
    if (added) {
      out.vertices.push_back({{}, {}, {}, {0, 0, 0, 0}});
      counts.push_back(0);
    }
    MeshVertex& sum = out.vertices[size_t(it->second)];
    sum.position += v.position, sum.normal += v.normal, sum.uv = sum.uv + v.uv;
    sum.color = {sum.color.r + v.color.r, sum.color.g + v.color.g, sum.color.b + v.color.b, sum.color.a + v.color.a};
    counts[size_t(it->second)]++;
    remap[i] = uint32_t(it->second);
  }
  for (size_t i = 0; i < out.vertices.size(); ++i) {
    MeshVertex& v = out.vertices[i];
    float k = 1.0f / float(counts[i]);
    v.position = v.position * k, v.uv = v.uv * k;
    v.normal = v.normal.length() > 1e-6f ? v.normal.normalized() : Vec3{0, 1, 0};
    v.color = {v.color.r * k, v.color.g * k, v.color.b * k, v.color.a * k};
  }

  // Keep triangles whose corners fell in three cells, once each per section (a winding and its reverse are both
  // kept: they face different ways). Each section keeps its look, so textures and alpha modes survive.
  for (const MeshSection& section : mesh.drawnSections()) {
    MeshSection kept{uint32_t(out.indices.size()), 0, section.look};
    std::set<std::array<uint32_t, 3>> seen;
    for (size_t t = section.first; t + 2 < size_t(section.first) + section.count; t += 3) {
      uint32_t a = remap[mesh.indices[t]], b = remap[mesh.indices[t + 1]], c = remap[mesh.indices[t + 2]];
      if (a == b || b == c || a == c) continue;
      std::array<uint32_t, 3> key = a < b && a < c ? std::array{a, b, c} : b < c ? std::array{b, c, a} : std::array{c, a, b};
      if (!seen.insert(key).second) continue;
      out.indices.insert(out.indices.end(), {a, b, c});
    }
    kept.count = uint32_t(out.indices.size()) - kept.first;
    out.sections.push_back(std::move(kept));
  }
  return out;
}

}  // namespace tw::render
