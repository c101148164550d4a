#include "platform/render/ModelFile.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/core/Content.h"
#include "platform/render/Mat4.h"
#include "platform/render/Pictures.h"

namespace tw::render {
namespace {

// A model file, and any buffer or image file it names, is read whole; past this it is refused. The terrain, the
// largest of ours, is under 6 MB; a phone holds a few of this size.
constexpr size_t kMaxModelFileBytes = size_t(64) << 20;
// Nodes nested deeper than this are refused, as scene files deeper than it are: every level becomes a scene
// object, and activating a tree walks it recursively.
constexpr size_t kMaxNodeDepth = content::kMaxJsonDepth;

// Reads a whole file of at most kMaxModelFileBytes; false with the reason in `error`.
bool readCapped(const std::string& path, std::vector<unsigned char>& out, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return error = "cannot read " + path, false;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return error = "cannot read " + path, false;
  if (size > kMaxModelFileBytes)
    return error = path + " is larger than " + std::to_string(kMaxModelFileBytes >> 20) + " MB", false;
  std::ifstream in(path, std::ios::binary);
  out.resize(size_t(size));
  if (!in.read(reinterpret_cast<char*>(out.data()), std::streamsize(size))) return error = "cannot read " + path, false;
  return true;
}

// Files a model names are read only from inside the content folder: tinygltf would follow "../../x" anywhere.
struct ConfinedFiles {
  std::filesystem::path root;
  std::vector<std::string> refused;
  std::string readError;

  bool inside(const std::string& path) const {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
    std::filesystem::path rel = p.lexically_relative(root);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
  }
  bool check(const std::string& path) {
    if (inside(path)) return true;
    if (std::find(refused.begin(), refused.end(), path) == refused.end()) refused.push_back(path);
    return false;
  }

  static bool exists(const std::string& path, void* self) {
    std::error_code ec;
    if (std::filesystem::path(path).is_relative()) return false;  // tinygltf's second try: the working folder
    return static_cast<ConfinedFiles*>(self)->check(path) && std::filesystem::is_regular_file(path, ec);
  }
  static std::string expand(const std::string& path, void*) { return path; }  // no "~" or variables
  static bool read(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* self) {
    auto* files = static_cast<ConfinedFiles*>(self);
    if (!files->check(path)) return false;
    std::string why;
    if (readCapped(path, *out, why)) return true;
    files->readError = why;
    if (err) *err += why;
    return false;
  }
  static bool write(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }
};

// Images are kept as their encoded bytes, not decoded: the picture cache decodes one when a texture is made
// (tinygltf would decode every image at once, at any size). An image in a buffer view is checked against its
// buffer first, which tinygltf does not do.
struct ImageKeeper {
  const tinygltf::Model* model;
  static bool keep(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                   const unsigned char* bytes, int size, void* self) {
    const tinygltf::Model& m = *static_cast<ImageKeeper*>(self)->model;
    if (image->bufferView >= 0) {
      const tinygltf::BufferView& v = m.bufferViews[size_t(image->bufferView)];
      const size_t held = m.buffers[size_t(v.buffer)].data.size();
      if (v.byteOffset > held || v.byteLength > held - v.byteOffset) {
        if (err) *err += "image " + std::to_string(index) + ": its buffer view lies outside its buffer";
        return false;
      }
    }
    if (size < 0 || (size > 0 && !bytes)) return false;
    image->image.assign(bytes, bytes + size);
    image->as_is = true;
    return true;
  }
};

// Where an accessor's elements lie in its buffer, checked in 128 bits so that no count or stride can wrap.
struct Span {
  const unsigned char* first = nullptr;
  size_t stride = 0;
  size_t count = 0;
};
bool spanOf(const tinygltf::Model& m, int accessorIndex, size_t elementBytes, Span& out) {
  if (accessorIndex < 0 || size_t(accessorIndex) >= m.accessors.size()) return false;
  const tinygltf::Accessor& a = m.accessors[size_t(accessorIndex)];
  if (a.bufferView < 0 || size_t(a.bufferView) >= m.bufferViews.size()) return false;
  const tinygltf::BufferView& v = m.bufferViews[size_t(a.bufferView)];
  if (v.buffer < 0 || size_t(v.buffer) >= m.buffers.size()) return false;
  const std::vector<unsigned char>& data = m.buffers[size_t(v.buffer)].data;
  using Wide = unsigned __int128;
  const size_t stride = v.byteStride ? v.byteStride : elementBytes;
  if (Wide(v.byteOffset) + v.byteLength > data.size()) return false;
  if (a.count > 0 && Wide(a.byteOffset) + Wide(stride) * (a.count - 1) + elementBytes > v.byteLength) return false;
  out = {data.data() + v.byteOffset + a.byteOffset, stride, a.count};
  return true;
}

// The accessor's elements as floats (`width` per element), converting normalised integers; false if unreadable.
bool readFloats(const tinygltf::Model& m, int accessorIndex, int width, std::vector<float>& out) {
  if (accessorIndex < 0 || size_t(accessorIndex) >= m.accessors.size()) return false;
  const tinygltf::Accessor& a = m.accessors[size_t(accessorIndex)];
  int components = tinygltf::GetNumComponentsInType(uint32_t(a.type));
  int size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
  if (components <= 0 || size <= 0 || components < std::min(width, 3)) return false;
  Span span;
  if (!spanOf(m, accessorIndex, size_t(components * size), span)) return false;
  out.assign(span.count * size_t(width), 1.0f);
  for (size_t i = 0; i < span.count; ++i) {
    const unsigned char* p = span.first + span.stride * i;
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
  if (accessorIndex < 0 || size_t(accessorIndex) >= m.accessors.size()) return false;
  int size = tinygltf::GetComponentSizeInBytes(uint32_t(m.accessors[size_t(accessorIndex)].componentType));
  Span span;
  if ((size != 1 && size != 2 && size != 4) || !spanOf(m, accessorIndex, size_t(size), span)) return false;
  out.resize(span.count);
  for (size_t i = 0; i < span.count; ++i) {
    const unsigned char* p = span.first + span.stride * i;
    if (size == 1) out[i] = *p;
    else if (size == 2) { uint16_t s; std::memcpy(&s, p, 2); out[i] = s; }
    else { std::memcpy(&out[i], p, 4); }
  }
  return true;
}

// A primitive's vertex list as triangles: lists as they are, strips and fans unrolled with the winding glTF
// gives each of their triangles. False with the reason for points and lines, which are not drawn.
bool asTriangles(int mode, std::vector<uint32_t>& idx, std::string& error) {
  std::vector<uint32_t> out;
  switch (mode) {
    case -1:
    case TINYGLTF_MODE_TRIANGLES: idx.resize(idx.size() / 3 * 3); return true;
    case TINYGLTF_MODE_TRIANGLE_STRIP:
      for (size_t i = 0; i + 2 < idx.size(); ++i)
        out.insert(out.end(), {idx[i], idx[i + 1 + i % 2], idx[i + 2 - i % 2]});
      break;
    case TINYGLTF_MODE_TRIANGLE_FAN:
      for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[i], idx[i + 1], idx[0]});
      break;
    default: {
      static const char* const kNames[] = {"POINTS", "LINES", "LINE_LOOP", "LINE_STRIP"};
      std::string name = mode >= 0 && mode < 4 ? kNames[mode] : "unknown";
      return error = "a primitive of mode " + name + " (" + std::to_string(mode) + "): only triangles are drawn", false;
    }
  }
  idx = std::move(out);
  return true;
}

// What of a primitive's material is drawn: the base colour (factor and texture) and the alpha mode. Each
// texture becomes a picture named after the model and image, registered once.
struct MaterialLook {
  Color factor{1, 1, 1, 1};
  SurfaceLook look;
  int texCoord = 0;
};
bool materialLook(const tinygltf::Model& m, std::string_view file, int materialIndex, MaterialLook& out, std::string& error) {
  out = {};
  if (materialIndex < 0) return true;  // glTF's default material: opaque white
  if (size_t(materialIndex) >= m.materials.size()) return error = "a primitive names a missing material", false;
  const tinygltf::Material& mat = m.materials[size_t(materialIndex)];
  const std::vector<double>& f = mat.pbrMetallicRoughness.baseColorFactor;
  if (f.size() == 4) out.factor = {float(f[0]), float(f[1]), float(f[2]), float(f[3])};
  out.look.alpha = mat.alphaMode == "BLEND" ? AlphaMode::Blend : mat.alphaMode == "MASK" ? AlphaMode::Mask : AlphaMode::Opaque;
  out.look.cutoff = float(mat.alphaCutoff);
  const tinygltf::TextureInfo& tex = mat.pbrMetallicRoughness.baseColorTexture;
  if (tex.index < 0) return true;
  std::string what = "material \"" + mat.name + "\": base colour texture";
  if (size_t(tex.index) >= m.textures.size()) return error = what + " names a missing texture", false;
  int source = m.textures[size_t(tex.index)].source;
  if (source < 0 || size_t(source) >= m.images.size()) return error = what + " names a missing image", false;
  const tinygltf::Image& image = m.images[size_t(source)];
  if (image.image.empty()) {
    std::string named = image.uri.empty() ? std::to_string(source) : "\"" + image.uri + "\"";
    return error = what + ": image " + named + " cannot be read", false;
  }
  out.look.texture = std::string(file) + "#image" + std::to_string(source);
  std::string why;
  if (!addEncodedPicture(out.look.texture, image.image, why)) return error = what + ": " + why, false;
  out.texCoord = std::max(tex.texCoord, 0);
  return true;
}

// A mesh being put together: its vertices, and its triangles kept apart by look until finish() lays them out
// as sections.
struct MeshBuilder {
  std::vector<MeshVertex> vertices;
  std::vector<std::pair<SurfaceLook, std::vector<uint32_t>>> byLook;

  std::vector<uint32_t>& trianglesOf(const SurfaceLook& look) {
    for (auto& [l, t] : byLook)
      if (l == look) return t;
    return byLook.emplace_back(look, std::vector<uint32_t>{}).second;
  }
  MeshData finish() {
    MeshData mesh;
    mesh.vertices = std::move(vertices);
    for (auto& [look, tris] : byLook) {
      mesh.sections.push_back({uint32_t(mesh.indices.size()), uint32_t(tris.size()), look});
      mesh.indices.insert(mesh.indices.end(), tris.begin(), tris.end());
    }
    for (const MeshVertex& v : mesh.vertices) mesh.radius = std::max(mesh.radius, v.position.length());
    return mesh;
  }
};

// Normals from the faces, for a primitive that has none: each vertex gets the sum of its triangles' normals.
void flatNormals(std::vector<MeshVertex>& vertices, size_t base, const std::vector<uint32_t>& tris) {
  for (size_t i = base; i < vertices.size(); ++i) vertices[i].normal = {};
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    MeshVertex* v[3] = {&vertices[base + tris[t]], &vertices[base + tris[t + 1]], &vertices[base + tris[t + 2]]};
    Vec3 n = cross(v[1]->position - v[0]->position, v[2]->position - v[0]->position);
    for (MeshVertex* p : v) p->normal = p->normal + n;
  }
  for (size_t i = base; i < vertices.size(); ++i) vertices[i].normal = vertices[i].normal.normalized();
}

// Appends one primitive to `mesh`; the reason in `error` when it cannot be read or is not drawn.
bool appendPrimitive(const tinygltf::Model& m, std::string_view file, const tinygltf::Primitive& prim, MeshBuilder& mesh,
                     std::string& error) {
  auto attr = [&](const std::string& name) {
    auto it = prim.attributes.find(name);
    return it == prim.attributes.end() ? -1 : it->second;
  };
  MaterialLook material;
  if (!materialLook(m, file, prim.material, material, error)) return false;
  std::vector<float> pos, nrm, col, uv;
  if (!readFloats(m, attr("POSITION"), 3, pos)) return error = "a primitive without readable positions", false;
  if (!std::all_of(pos.begin(), pos.end(), [](float f) { return std::isfinite(f); }))
    return error = "a vertex position that is not a finite number", false;
  size_t count = pos.size() / 3;
  if (attr("NORMAL") >= 0 && (!readFloats(m, attr("NORMAL"), 3, nrm) || nrm.size() != count * 3))
    return error = "unreadable normals", false;
  if (attr("COLOR_0") >= 0 && (!readFloats(m, attr("COLOR_0"), 4, col) || col.size() != count * 4))
    return error = "unreadable vertex colours", false;
  int uvAccessor = attr("TEXCOORD_" + std::to_string(material.texCoord));
  if (uvAccessor >= 0) readFloats(m, uvAccessor, 2, uv);
  std::vector<uint32_t> idx;
  if (prim.indices >= 0) {
    if (!readIndices(m, prim.indices, idx)) return error = "unreadable indices", false;
  } else {
    idx.resize(count);
    for (size_t i = 0; i < count; ++i) idx[i] = uint32_t(i);
  }
  if (!asTriangles(prim.mode, idx, error)) return false;
  for (uint32_t i : idx)
    if (i >= count) return error = "an index out of range", false;
  size_t base = mesh.vertices.size();
  const Color& k = material.factor;
  for (size_t i = 0; i < count; ++i) {
    MeshVertex v;
    v.position = {pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]};
    if (!nrm.empty()) v.normal = Vec3{nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]}.normalized();
    // glTF's texture space starts at the picture's top row; the GL textures' at their bottom row.
    if (uv.size() == count * 2) v.uv = {uv[i * 2], 1.0f - uv[i * 2 + 1]};
    Color c = col.empty() ? Color{1, 1, 1, 1} : Color{col[i * 4], col[i * 4 + 1], col[i * 4 + 2], col[i * 4 + 3]};
    v.color = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    mesh.vertices.push_back(v);
  }
  // glTF winds front faces counter-clockwise about their outward normal, as the built-in meshes do.
  if (nrm.empty()) flatNormals(mesh.vertices, base, idx);
  std::vector<uint32_t>& tris = mesh.trianglesOf(material.look);
  for (uint32_t i : idx) tris.push_back(uint32_t(base + i));
  return true;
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
  if (n.matrix.size() == 16) {  // column-major, taken apart into placement, rotation and scale
    const std::vector<double>& k = n.matrix;
    Vec3 c0{float(k[0]), float(k[1]), float(k[2])}, c1{float(k[4]), float(k[5]), float(k[6])};
    Vec3 c2{float(k[8]), float(k[9]), float(k[10])};
    node.position = {float(k[12]), float(k[13]), float(k[14])};
    float sx = c0.length(), sy = c1.length(), sz = c2.length();
    if (dot(cross(c0, c1), c2) < 0) sx = -sx;  // a mirroring matrix: its x axis flips
    node.scale = {sx, sy, sz};
    if (sy > 1e-12f && sz > 1e-12f) node.rotation = Quat::lookRotation(c2 / sz, c1 / sy);
  }
  return node;
}

bool finitePlacement(const ModelNode& n) {
  float all[] = {n.position.x, n.position.y, n.position.z, n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w,
                 n.scale.x, n.scale.y, n.scale.z};
  return std::all_of(std::begin(all), std::end(all), [](float f) { return std::isfinite(f); });
}

// Fills out.merged with every node's mesh placed by its node's `world` matrix, each look one section.
void mergeNodes(ModelFile& out, const std::vector<Mat4>& world) {
  MeshBuilder merged;
  for (size_t i = 0; i < out.nodes.size(); ++i) {
    if (out.nodes[i].mesh < 0) continue;
    const MeshData& mesh = out.meshes[size_t(out.nodes[i].mesh)];
    uint32_t base = uint32_t(merged.vertices.size());
    for (MeshVertex v : mesh.vertices) {
      v.position = world[i].transformPoint(v.position);
      v.normal = world[i].transformDirection(v.normal).normalized();
      merged.vertices.push_back(v);
    }
    for (const MeshSection& s : mesh.drawnSections()) {
      std::vector<uint32_t>& tris = merged.trianglesOf(s.look);
      for (uint32_t k = s.first; k < s.first + s.count; ++k) tris.push_back(base + mesh.indices[k]);
    }
  }
  out.merged = merged.finish();
}

// The glTF JSON of a file's bytes: all of a .gltf, the first chunk of a .glb. Checked for depth before tinygltf
// parses it (its parser recurses), and for the version: a glTF 1.0 file gets a message that says so.
bool checkJson(const std::vector<unsigned char>& bytes, bool binary, std::string& error) {
  const std::string kOld = "glTF 1.0 is not supported; export as glTF 2.0";
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (binary) {
    uint32_t header[5] = {};
    if (bytes.size() < sizeof header) return error = "too short for a glTF binary", false;
    std::memcpy(header, bytes.data(), sizeof header);
    if (header[0] != 0x46546C67u) return error = "not a glTF binary (no \"glTF\" at its start)", false;
    if (header[1] == 1) return error = kOld, false;
    if (header[1] != 2) return error = "glTF binary version " + std::to_string(header[1]) + " is not supported", false;
    if (header[4] != 0x4E4F534Au || header[3] > bytes.size() - sizeof header) return error = "its first chunk is not its JSON", false;
    text = text.substr(sizeof header, header[3]);
  }
  std::string why;
  std::optional<json> doc = content::parseJson(text, &why);
  if (!doc) return error = why, false;
  if (!doc->is_object()) return error = "expected a glTF object", false;
  auto asset = doc->find("asset");
  bool oldShape = (doc->contains("scene") && (*doc)["scene"].is_string()) || (doc->contains("nodes") && (*doc)["nodes"].is_object());
  if (asset != doc->end() && asset->is_object() && asset->contains("version") && (*asset)["version"].is_string()) {
    std::string version = (*asset)["version"];
    if (version.rfind("1.", 0) == 0 || version == "1") return error = kOld, false;
  } else if (oldShape) {
    return error = kOld, false;
  }
  return true;
}

// Parses the file's bytes with tinygltf, reading any files it names only from inside the content folder.
bool parseGltf(const std::string& path, const std::vector<unsigned char>& bytes, bool binary, tinygltf::Model& m,
               std::string& error) {
  ConfinedFiles files;
  std::error_code ec;
  files.root = std::filesystem::weakly_canonical(content::root(), ec);
  ImageKeeper images{&m};
  tinygltf::TinyGLTF loader;
  loader.SetFsCallbacks({&ConfinedFiles::exists, &ConfinedFiles::expand, &ConfinedFiles::read, &ConfinedFiles::write, &files});
  loader.SetImageLoader(&ImageKeeper::keep, &images);
  std::string warn, base = std::filesystem::path(path).parent_path().string();
  bool ok = binary ? loader.LoadBinaryFromMemory(&m, &error, &warn, bytes.data(), unsigned(bytes.size()), base)
                   : loader.LoadASCIIFromString(&m, &error, &warn, reinterpret_cast<const char*>(bytes.data()),
                                                unsigned(bytes.size()), base);
  if (!files.refused.empty())
    return error = "\"" + files.refused.front() + "\" is outside the content folder and is not read", false;
  if (!files.readError.empty()) return error = files.readError, false;
  if (!ok && error.empty()) error = "cannot read " + path;
  while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
  return ok;
}

// One node of the walk: the glTF node, its parent's index in ModelFile::nodes, and how deep it lies.
struct Pending {
  int gltf;
  int parent;
  size_t depth;
};

// Reads the node's mesh (once per glTF mesh) into out.meshes; false with the reason in `error`.
bool meshOfNode(const tinygltf::Model& m, std::string_view file, const tinygltf::Node& n, std::vector<int>& meshOfGltf,
                ModelFile& out, ModelNode& node, std::string& error) {
  if (n.mesh < 0 || size_t(n.mesh) >= m.meshes.size()) return true;
  if (meshOfGltf[size_t(n.mesh)] < 0) {
    MeshBuilder mesh;
    for (const tinygltf::Primitive& p : m.meshes[size_t(n.mesh)].primitives)
      if (!appendPrimitive(m, file, p, mesh, error)) return error = "mesh \"" + m.meshes[size_t(n.mesh)].name + "\": " + error, false;
    meshOfGltf[size_t(n.mesh)] = int(out.meshes.size());
    out.meshes.push_back(mesh.finish());
  }
  node.mesh = meshOfGltf[size_t(n.mesh)];
  return true;
}

// Nodes in scene order, parents before children; each glTF node once (a node reached twice is a loop).
bool walkNodes(const tinygltf::Model& m, ModelFile& out, std::string& error) {
  std::vector<char> seen(m.nodes.size(), 0);
  std::vector<int> meshOfGltf(m.meshes.size(), -1);
  std::vector<Mat4> world;
  std::vector<Pending> todo;
  int sceneIndex = m.defaultScene >= 0 ? m.defaultScene : 0;
  if (size_t(sceneIndex) < m.scenes.size())
    for (auto it = m.scenes[size_t(sceneIndex)].nodes.rbegin(); it != m.scenes[size_t(sceneIndex)].nodes.rend(); ++it)
      todo.push_back({*it, -1, 1});
  while (!todo.empty()) {
    auto [g, parent, depth] = todo.back();
    todo.pop_back();
    if (g < 0 || size_t(g) >= m.nodes.size() || seen[size_t(g)]) continue;
    if (depth > kMaxNodeDepth) return error = "nodes nested deeper than " + std::to_string(kMaxNodeDepth), false;
    seen[size_t(g)] = 1;
    const tinygltf::Node& n = m.nodes[size_t(g)];
    ModelNode node = nodeFrom(n, g, parent);
    if (!finitePlacement(node)) return error = "node \"" + node.name + "\": a placement that is not a finite number", false;
    if (!meshOfNode(m, out.name, n, meshOfGltf, out, node, error)) return false;
    Mat4 local = Mat4::trs(node.position, node.rotation, node.scale);
    world.push_back(parent < 0 ? local : world[size_t(parent)] * local);
    int index = int(out.nodes.size());
    out.nodes.push_back(std::move(node));
    for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) todo.push_back({*it, index, depth + 1});
  }
  mergeNodes(out, world);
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
  bool binary = name.size() > 4 && name.substr(name.size() - 4) == ".glb";
  std::vector<unsigned char> bytes;
  tinygltf::Model m;
  if (!readCapped(path, bytes, error) || !checkJson(bytes, binary, error) || !parseGltf(path, bytes, binary, m, error))
    return false;
  out = {};
  out.name = std::string(name);
  if (!walkNodes(m, out, error)) return false;
  if (out.nodes.empty()) return error = "no nodes in its scene", false;
  if (out.merged.indices.empty()) return error = "no triangles to draw", false;
  return true;
}

}  // namespace tw::render
