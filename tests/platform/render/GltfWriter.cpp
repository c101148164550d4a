#include "tests/platform/render/GltfWriter.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Content.h"
#include "platform/render/Screenshot.h"

namespace tw::render_test {

std::string base64(const std::vector<uint8_t>& bytes) {
  static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = uint32_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= uint32_t(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= bytes[i + 2];
    out += kDigits[(n >> 18) & 63];
    out += kDigits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kDigits[n & 63] : '=';
  }
  return out;
}

std::vector<uint8_t> pngOf(int width, int height, const std::vector<uint8_t>& rgba) {
  size_t row = size_t(width) * 4;
  std::vector<uint8_t> bottomFirst(rgba.size());
  for (int y = 0; y < height; ++y)
    std::memcpy(&bottomFirst[size_t(y) * row], &rgba[size_t(height - 1 - y) * row], row);
  auto path = std::filesystem::temp_directory_path() / ("tw-png-" + std::to_string(::getpid()) + ".png");
  render::writePng(path.string(), width, height, bottomFirst);
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return bytes;
}

GltfWriter::GltfWriter() {
  doc = {{"asset", {{"version", "2.0"}}},
         {"scene", 0},
         {"scenes", json::array({{{"nodes", json::array()}}})},
         {"nodes", json::array()},
         {"meshes", json::array()},
         {"accessors", json::array()},
         {"bufferViews", json::array()}};
}

int GltfWriter::view(const void* data, size_t bytes) {
  while (blob_.size() % 4) blob_.push_back(0);
  doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", blob_.size()}, {"byteLength", bytes}});
  const auto* p = static_cast<const uint8_t*>(data);
  blob_.insert(blob_.end(), p, p + bytes);
  return int(doc["bufferViews"].size()) - 1;
}

int GltfWriter::floats(const std::vector<float>& values, const char* type) {
  size_t width = std::string_view(type) == "VEC2" ? 2 : std::string_view(type) == "VEC3" ? 3 : 4;
  int v = view(values.data(), values.size() * sizeof(float));
  doc["accessors"].push_back({{"bufferView", v}, {"componentType", 5126}, {"count", values.size() / width}, {"type", type}});
  return int(doc["accessors"].size()) - 1;
}

int GltfWriter::indices(const std::vector<uint32_t>& values) {
  int v = view(values.data(), values.size() * sizeof(uint32_t));
  doc["accessors"].push_back({{"bufferView", v}, {"componentType", 5125}, {"count", values.size()}, {"type", "SCALAR"}});
  return int(doc["accessors"].size()) - 1;
}

json GltfWriter::primitive(const std::vector<Vec3>& positions, const std::vector<uint32_t>& idx, int mode,
                           const std::vector<Color>& colors, const std::vector<Vec2>& uvs) {
  std::vector<float> p, c, t;
  for (Vec3 v : positions) p.insert(p.end(), {v.x, v.y, v.z});
  for (Color k : colors) c.insert(c.end(), {k.r, k.g, k.b, k.a});
  for (Vec2 u : uvs) t.insert(t.end(), {u.x, u.y});
  json prim = {{"attributes", {{"POSITION", floats(p, "VEC3")}}}, {"mode", mode}};
  if (!c.empty()) prim["attributes"]["COLOR_0"] = floats(c, "VEC4");
  if (!t.empty()) prim["attributes"]["TEXCOORD_0"] = floats(t, "VEC2");
  if (!idx.empty()) prim["indices"] = indices(idx);
  return prim;
}

int GltfWriter::addMesh(std::vector<json> primitives, const std::string& name) {
  doc["meshes"].push_back({{"name", name}, {"primitives", primitives}});
  doc["nodes"].push_back({{"name", name}, {"mesh", doc["meshes"].size() - 1}});
  int node = int(doc["nodes"].size()) - 1;
  doc["scenes"][0]["nodes"].push_back(node);
  return node;
}

int GltfWriter::addMaterial(json material) {
  doc["materials"].push_back(std::move(material));
  return int(doc["materials"].size()) - 1;
}

int GltfWriter::addPngImage(const std::vector<uint8_t>& png) {
  doc["images"].push_back({{"uri", "data:image/png;base64," + base64(png)}});
  doc["textures"].push_back({{"source", doc["images"].size() - 1}});
  return int(doc["textures"].size()) - 1;
}

int GltfWriter::addImageFile(const std::string& uri) {
  doc["images"].push_back({{"uri", uri}});
  doc["textures"].push_back({{"source", doc["images"].size() - 1}});
  return int(doc["textures"].size()) - 1;
}

std::string GltfWriter::text() const {
  json out = doc;
  out["buffers"] = json::array({{{"byteLength", blob_.size()},
                                 {"uri", "data:application/octet-stream;base64," + base64(blob_)}}});
  return out.dump();
}

void GltfWriter::write(const std::string& contentRoot, const std::string& name) const {
  std::filesystem::create_directories(contentRoot + "/models");
  std::ofstream(contentRoot + "/models/" + name) << text();
}

ScratchContent::ScratchContent() : saved_(content::root()) {
  static int made = 0;
  root_ = (std::filesystem::temp_directory_path() /
           ("tw-content-" + std::to_string(::getpid()) + "-" + std::to_string(++made))).string();
  std::filesystem::create_directories(root_ + "/models");
  content::setRoot(root_);
}

ScratchContent::~ScratchContent() {
  content::setRoot(saved_);
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

}  // namespace tw::render_test
