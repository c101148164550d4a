// Model tests' fixture: small glTF 2.0 files written by the tests themselves (one buffer of vertex and index
// arrays as a base64 data URI, and the JSON around it), in a content folder of their own under the temp folder,
// so each case states only what it needs and a hostile case can edit the JSON directly.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace tw::render_test {

class GltfWriter {
 public:
  GltfWriter();

  // Accessors over data appended to the buffer; each returns the accessor's index.
  int floats(const std::vector<float>& values, const char* type);  // "VEC2", "VEC3", "VEC4"
  int indices(const std::vector<uint32_t>& values);                // 32-bit
  // A primitive of `mode` with POSITION (and COLOR_0, TEXCOORD_0 when given) and indices (none when empty).
  json primitive(const std::vector<Vec3>& positions, const std::vector<uint32_t>& idx, int mode = 4,
                 const std::vector<Color>& colors = {}, const std::vector<Vec2>& uvs = {});
  // Adds a mesh of the primitives and a root node that shows it; returns the node's index.
  int addMesh(std::vector<json> primitives, const std::string& name = "Mesh");
  int addMaterial(json material);  // {"pbrMetallicRoughness": {...}, "alphaMode": ...}
  // An image of PNG bytes: embedded as a data URI, or named by `uri` (the file is the test's to write).
  int addPngImage(const std::vector<uint8_t>& png);
  int addImageFile(const std::string& uri);

  json doc;  // edited freely by tests; the buffer is added when written
  // The file's text, the buffer as a data URI.
  std::string text() const;
  // Writes text() as `name` into the models folder of `contentRoot`.
  void write(const std::string& contentRoot, const std::string& name) const;

 private:
  int view(const void* data, size_t bytes);
  std::vector<uint8_t> blob_;
};

// A content folder of its own (with models/) under the temp folder, made for the test and removed after it;
// the content root points at it meanwhile.
class ScratchContent {
 public:
  ScratchContent();
  ~ScratchContent();
  ScratchContent(const ScratchContent&) = delete;
  ScratchContent& operator=(const ScratchContent&) = delete;
  const std::string& root() const { return root_; }
  std::string models() const { return root_ + "/models"; }

 private:
  std::string root_, saved_;
};

std::string base64(const std::vector<uint8_t>& bytes);
// A PNG of `width` x `height` straight RGBA pixels, top row first.
std::vector<uint8_t> pngOf(int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace tw::render_test
