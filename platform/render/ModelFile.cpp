#include "platform/render/ModelFile.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Content.h"
#include "platform/render/Mat4.h"

namespace tw::render {
namespace {

// The accessor's elements as floats (`width` per element), converting normalised integers; false if unreadable.
bool readFloats(const tinygltf::Model& m, int accessorIndex, int width, std::vector<float>& out) {
  if (accessorIndex < 0 || size_t(accessorIndex) >= m.accessors.size()) return false;
  const tinygltf::Accessor& a = m.accessors[size_t(accessorIndex)];
  if (a.bufferView < 0 || size_t(a.bufferView) >= m.bufferViews.size()) return false;
  const tinygltf::BufferView& v = m.bufferViews[size_t(a.bufferView)];
  if (v.buffer < 0 || size_t(v.buffer) >= m.buffers.size()) return false;
  const std::vector<unsigned char>& data = m.buffers[size_t(v.buffer)].data;
  int components = tinygltf::GetNumComponentsInType(uint32_t(a.type));
  int size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
  if (components <= 0 || size <= 0 || components < std::min(width, 3)) return false;
  size_t stride = v.byteStride ? v.byteStride : size_t(components * size);
  size_t begin = v.byteOffset + a.byteOffset;
  if (a.count > 0 && begin + stride * (a.count - 1) + size_t(components * size) > data.size()) return false;
  out.assign(a.count * size_t(width), 1.0f);
  for (size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = data.data() + begin + stride * i;
    for (int c = 0; c < std::min(components, width); ++c) {
      const unsigned char* q = p + c * size;
      float f = 0;
      switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&f, q, 4); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: f = float(*q) / (a.normalized ? 255.0f : 1.0f); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          uint16_t s;
          std::memcpy(&s, q, 2);
          f = float(s) / (a.normalized ? 65535.0f : 1.0f);
          break;
        }
        default: return false;
      }
      out[i * size_t(width) + size_t(c)] = f;
    }
  }
  return true;
}

bool readIndices(const tinygltf::Model& m, int accessorIndex, std::vector<uint32_t>& out) {
  const tinygltf::Accessor& a = m.accessors[size_t(accessorIndex)];
  if (a.bufferView < 0 || size_t(a.bufferView) >= m.bufferViews.size()) return false;
  const tinygltf::BufferView& v = m.bufferViews[size_t(a.bufferView)];
  if (v.buffer < 0 || size_t(v.buffer) >= m.buffers.size()) return false;
  const std::vector<unsigned char>& data = m.buffers[size_t(v.buffer)].data;
  int size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
  size_t stride = v.byteStride ? v.byteStride : size_t(size);
  size_t begin = v.byteOffset + a.byteOffset;
  if (size <= 0 || (a.count > 0 && begin + stride * (a.count - 1) + size_t(size) > data.size())) return false;
  out.resize(a.count);
  for (size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = data.data() + begin + stride * i;
    if (size == 1) out[i] = *p;
    else if (size == 2) { uint16_t s; std::memcpy(&s, p, 2); out[i] = s; }
    else { std::memcpy(&out[i], p, 4); }
  }
  return true;
}

// Appends one triangle primitive to `mesh`; the reason in `error` when it cannot be read.
bool appendPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& prim, MeshData& mesh, std::string& error) {
  if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) return true;  // points and lines are not drawn
  auto attr = [&](const char* name) {
    auto it = prim.attributes.find(name);
    return it == prim.attributes.end() ? -1 : it->second;
  };
  std::vector<float> pos, nrm, col, uv;
  if (!readFloats(m, attr("POSITION"), 3, pos)) return error = "a primitive without readable positions", false;
  size_t count = pos.size() / 3;
  if (attr("NORMAL") >= 0 && (!readFloats(m, attr("NORMAL"), 3, nrm) || nrm.size() != count * 3))
    return error = "unreadable normals", false;
  if (attr("COLOR_0") >= 0 && (!readFloats(m, attr("COLOR_0"), 4, col) || col.size() != count * 4))
    return error = "unreadable vertex colours", false;
  if (attr("TEXCOORD_0") >= 0) readFloats(m, attr("TEXCOORD_0"), 2, uv);
  std::vector<uint32_t> idx;
  if (prim.indices >= 0) {
    if (size_t(prim.indices) >= m.accessors.size() || !readIndices(m, prim.indices, idx))
      return error = "unreadable indices", false;
  } else {
    idx.resize(count);
    for (size_t i = 0; i < count; ++i) idx[i] = uint32_t(i);
  }
  size_t base = mesh.vertices.size();
  if (base + count > 65535) return error = "more than 65535 vertices in one mesh", false;
  for (size_t i = 0; i < count; ++i) {
    MeshVertex v;
    v.position = {pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]};
    if (!nrm.empty()) v.normal = Vec3{nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]}.normalized();
    if (uv.size() == count * 2) v.uv = {uv[i * 2], uv[i * 2 + 1]};
    if (!col.empty()) v.color = {col[i * 4], col[i * 4 + 1], col[i * 4 + 2], col[i * 4 + 3]};
    mesh.vertices.push_back(v);
  }
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    if (idx[i] >= count || idx[i + 1] >= count || idx[i + 2] >= count) return error = "an index out of range", false;
    // glTF winds front faces counter-clockwise about their outward normal, as the built-in meshes do.
    mesh.indices.insert(mesh.indices.end(), {uint16_t(base + idx[i]), uint16_t(base + idx[i + 1]), uint16_t(base + idx[i + 2])});
  }
  if (nrm.empty()) {  // flat normals from the faces
    for (size_t i = base; i < mesh.vertices.size(); ++i) mesh.vertices[i].normal = {};
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      MeshVertex* v[3] = {&mesh.vertices[mesh.indices[t]], &mesh.vertices[mesh.indices[t + 1]], &mesh.vertices[mesh.indices[t + 2]]};
      Vec3 n = cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
      for (MeshVertex* p : v) p->normal = p->normal + n;
    }
    for (size_t i = base; i < mesh.vertices.size(); ++i) mesh.vertices[i].normal = mesh.vertices[i].normal.normalized();
  }
  return true;
}

float radiusOf(const MeshData& mesh) {
  float r = 0;
  for (const MeshVertex& v : mesh.vertices) r = std::max(r, v.position.length());
  return r;
}

// A glTF node's name (made up where it has none), parent and placement.
ModelNode nodeFrom(const tinygltf::Node& n, int index, int parent) {
  ModelNode node;
  node.name = n.name.empty() ? "Node" + std::to_string(index) : n.name;
  node.parent = parent;
  if (n.translation.size() == 3) node.position = {float(n.translation[0]), float(n.translation[1]), float(n.translation[2])};
  if (n.rotation.size() == 4)
    node.rotation = Quat{float(n.rotation[0]), float(n.rotation[1]), float(n.rotation[2]), float(n.rotation[3])}.normalized();
  if (n.scale.size() == 3) node.scale = {float(n.scale[0]), float(n.scale[1]), float(n.scale[2])};
  return node;
}

// Fills out.merged with every node's mesh placed by its node's `world` matrix, as one mesh of 16-bit indices.
bool mergeNodes(ModelFile& out, const std::vector<Mat4>& world, std::string& error) {
  for (size_t i = 0; i < out.nodes.size(); ++i) {
    if (out.nodes[i].mesh < 0) continue;
    const MeshData& mesh = out.meshes[size_t(out.nodes[i].mesh)];
    if (out.merged.vertices.size() + mesh.vertices.size() > 65535) return error = "too many vertices to draw as one mesh", false;
    uint16_t base = uint16_t(out.merged.vertices.size());
    for (MeshVertex v : mesh.vertices) {
      v.position = world[i].transformPoint(v.position);
      v.normal = world[i].transformDirection(v.normal).normalized();
      out.merged.vertices.push_back(v);
    }
    for (uint16_t k : mesh.indices) out.merged.indices.push_back(uint16_t(base + k));
  }
  out.merged.radius = radiusOf(out.merged);
  return true;
}

}  // namespace

int ModelFile::findNode(std::string_view n) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == n) return int(i);
  return -1;
}

bool readModelFile(std::string_view name, ModelFile& out, std::string& error) {
  std::string path = content::modelPath(name);
  tinygltf::TinyGLTF loader;
  tinygltf::Model m;
  std::string warn;
  bool binary = name.size() > 4 && name.substr(name.size() - 4) == ".glb";
  bool ok = binary ? loader.LoadBinaryFromFile(&m, &error, &warn, path) : loader.LoadASCIIFromFile(&m, &error, &warn, path);
  if (!ok) {
    if (error.empty()) error = "cannot read " + path;
    return false;
  }
  out = {};
  out.name = std::string(name);
  // Nodes in scene order, parents before children; each glTF node once (a node reached twice is a loop).
  std::vector<char> seen(m.nodes.size(), 0);
  std::vector<int> meshOfGltf(m.meshes.size(), -1);
  std::vector<render::Mat4> world;
  std::vector<std::pair<int, int>> todo;  // gltf node, parent index in out.nodes
  int sceneIndex = m.defaultScene >= 0 ? m.defaultScene : 0;
  if (size_t(sceneIndex) < m.scenes.size())
    for (auto it = m.scenes[size_t(sceneIndex)].nodes.rbegin(); it != m.scenes[size_t(sceneIndex)].nodes.rend(); ++it)
      todo.push_back({*it, -1});
  while (!todo.empty()) {
    auto [g, parent] = todo.back();
    todo.pop_back();
    if (g < 0 || size_t(g) >= m.nodes.size() || seen[size_t(g)]) continue;
    seen[size_t(g)] = 1;
    const tinygltf::Node& n = m.nodes[size_t(g)];
    ModelNode node = nodeFrom(n, g, parent);
    if (n.mesh >= 0 && size_t(n.mesh) < m.meshes.size()) {
      if (meshOfGltf[size_t(n.mesh)] < 0) {
        MeshData mesh;
        for (const tinygltf::Primitive& p : m.meshes[size_t(n.mesh)].primitives)
          if (!appendPrimitive(m, p, mesh, error)) return error = "mesh \"" + m.meshes[size_t(n.mesh)].name + "\": " + error, false;
        mesh.radius = radiusOf(mesh);
        meshOfGltf[size_t(n.mesh)] = int(out.meshes.size());
        out.meshes.push_back(std::move(mesh));
      }
      node.mesh = meshOfGltf[size_t(n.mesh)];
    }
    Mat4 local = Mat4::trs(node.position, node.rotation, node.scale);
    world.push_back(parent < 0 ? local : world[size_t(parent)] * local);
    int index = int(out.nodes.size());
    out.nodes.push_back(std::move(node));
    for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) todo.push_back({*it, index});
  }
  if (!mergeNodes(out, world, error)) return false;
  if (out.nodes.empty()) return error = "no nodes in its scene", false;
  return true;
}

}  // namespace tw::render
