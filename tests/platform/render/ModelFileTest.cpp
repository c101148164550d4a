// Reading glTF files a designer's exporter (or a hostile hand) made: primitive modes, meshes past 16-bit
// indices, the base colour material, glTF 1.0, and files that must be refused with a message rather than crash
// or read outside the content folder. Written by the tests themselves (GltfWriter).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/Mat4.h"
#include "platform/render/ModelFile.h"
#include "platform/render/Pictures.h"
#include "tests/platform/render/GltfWriter.h"

namespace tw {
namespace {

using render_test::GltfWriter;
using render_test::ScratchContent;

const std::vector<Vec3> kFive = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 2, 0}};

TEST(ModelFile, StripsAndFansBecomeTrianglesAndPointsAndLinesAreRefusedByName) {
  struct Case {
    int mode;
    std::vector<uint32_t> triangles;  // expected, or empty when refused
    const char* says;
  } cases[] = {
      {4, {0, 1, 2}, ""},
      {5, {0, 1, 2, 1, 3, 2, 2, 3, 4}, ""},  // every second strip triangle swaps two corners to keep its winding
      {6, {1, 2, 0, 2, 3, 0, 3, 4, 0}, ""},
      {0, {}, "mode POINTS (0)"},
      {1, {}, "mode LINES (1)"},
      {2, {}, "mode LINE_LOOP (2)"},
      {3, {}, "mode LINE_STRIP (3)"},
  };
  ScratchContent scratch;
  for (const Case& c : cases) {
    GltfWriter w;
    w.addMesh({w.primitive(kFive, {}, c.mode)});
    std::string name = "mode" + std::to_string(c.mode) + ".gltf", why;
    w.write(scratch.root(), name);
    render::ModelFile model;
    bool read = render::readModelFile(name, model, why);
    if (c.triangles.empty()) {
      EXPECT_FALSE(read) << c.mode;
      EXPECT_NE(why.find(c.says), std::string::npos) << why;
      continue;
    }
    ASSERT_TRUE(read) << c.mode << ": " << why;
    EXPECT_EQ(model.meshes.at(0).indices, c.triangles) << c.mode;
  }
}

// A model's meshes are merged into one; past 65535 vertices its indices are 32-bit, and every one is kept.
TEST(ModelFile, AMeshOfSeventyThousandVerticesIsReadWhole) {
  ScratchContent scratch;
  GltfWriter w;
  std::vector<Vec3> points;
  std::vector<uint32_t> idx;
  for (uint32_t i = 0; i < 70000; ++i) points.push_back({float(i % 3), float(i / 3), 0});
  for (uint32_t i = 0; i + 2 < 70000; i += 3) idx.insert(idx.end(), {i, i + 1, i + 2});
  w.addMesh({w.primitive(points, idx)}, "A");
  w.addMesh({w.primitive({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {})}, "B");
  w.write(scratch.root(), "big.gltf");
  render::ModelFile model;
  std::string why;
  ASSERT_TRUE(render::readModelFile("big.gltf", model, why)) << why;
  EXPECT_EQ(model.merged.vertices.size(), 70003u);
  ASSERT_EQ(model.merged.indices.size(), idx.size() + 3);
  EXPECT_EQ(model.merged.indices.back(), 70002u);
  EXPECT_EQ(model.merged.indices[idx.size() - 1], 69998u);
}

TEST(ModelFile, TheBaseColourFactorMultipliesVertexColoursAndEachLookIsASection) {
  ScratchContent scratch;
  GltfWriter w;
  std::vector<uint8_t> white(2 * 2 * 4, 255);
  int tex = w.addPngImage(render_test::pngOf(2, 2, white));
  int tinted = w.addMaterial({{"pbrMetallicRoughness", {{"baseColorFactor", {0.5, 1, 0.25, 1}}}}});
  int cut = w.addMaterial({{"alphaMode", "MASK"}, {"alphaCutoff", 0.3},
                           {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", tex}}}}},
                           {"normalTexture", {{"index", tex}}}, {"emissiveFactor", {1, 0, 0}}});  // ignored
  int blend = w.addMaterial({{"alphaMode", "BLEND"}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 0.5}}}}});
  std::vector<Vec3> tri = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  json a = w.primitive(tri, {}, 4, {{0.5f, 0.5f, 1, 1}, {0.5f, 0.5f, 1, 1}, {0.5f, 0.5f, 1, 1}});
  json b = w.primitive(tri, {}, 4, {}, {{0, 0}, {1, 0}, {0, 1}});
  json c = w.primitive(tri, {});
  json d = w.primitive(tri, {});
  a["material"] = tinted, b["material"] = cut, c["material"] = blend, d["material"] = tinted;
  w.addMesh({a, b, c, d});
  w.write(scratch.root(), "looks.gltf");
  render::ModelFile model;
  std::string why;
  ASSERT_TRUE(render::readModelFile("looks.gltf", model, why)) << why;
  const render::MeshData& mesh = model.meshes.at(0);
  Color first = mesh.vertices[0].color, last = mesh.vertices[9].color;
  EXPECT_FLOAT_EQ(first.r, 0.25f);  // 0.5 x 0.5
  EXPECT_FLOAT_EQ(first.b, 0.25f);  // 1 x 0.25
  EXPECT_FLOAT_EQ(last.g, 1.0f);    // no vertex colours: the factor alone
  EXPECT_FLOAT_EQ(mesh.vertices[6].color.a, 0.5f);
  EXPECT_FLOAT_EQ(mesh.vertices[4].uv.y, 1.0f);  // glTF's top row is the texture's top
  // Three looks, the tinted ones together.
  ASSERT_EQ(mesh.sections.size(), 3u);
  EXPECT_EQ(mesh.sections[0].count, 6u);
  EXPECT_EQ(mesh.sections[1].look.alpha, render::AlphaMode::Mask);
  EXPECT_FLOAT_EQ(mesh.sections[1].look.cutoff, 0.3f);
  EXPECT_EQ(mesh.sections[2].look.alpha, render::AlphaMode::Blend);
  const render::Picture* picture = render::picture(mesh.sections[1].look.texture);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 2);
  EXPECT_EQ(model.merged.sections.size(), 3u);
}

void textureOn(GltfWriter& w, int texture) {
  w.doc["meshes"][0]["primitives"][0]["material"] =
      w.addMaterial({{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", texture}}}}}});
}

// Faults that crashed the game or read files outside its own: each is refused, and the message says what.
TEST(ModelFile, HostileFilesAreRefusedWithAMessage) {
  ScratchContent scratch;
  auto outside = std::filesystem::path(scratch.root()).parent_path() / "tw-outside-content.bin";
  std::ofstream(outside) << std::string(64, 'x');
  std::filesystem::create_symlink(outside, scratch.models() + "/link.bin");
  auto triangle = [](GltfWriter& w) { w.addMesh({w.primitive({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2})}); };
  struct Case {
    const char* what;
    void (*edit)(GltfWriter&);
    const char* says;
  } cases[] = {
      {"colours counted 2^60 + 1 (16-byte stride wraps to 0)",
       [](GltfWriter& w) {
         w.doc["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = w.floats({1, 1, 1, 1}, "VEC4");
         w.doc["accessors"].back()["count"] = (uint64_t(1) << 60) + 1;
       },
       "unreadable vertex colours"},
      {"indices counted 2^62 + 1 (4-byte stride wraps to 0)",
       [](GltfWriter& w) { w.doc["accessors"][1]["count"] = (uint64_t(1) << 62) + 1; }, "unreadable indices"},
      {"a view longer than its buffer", [](GltfWriter& w) { w.doc["bufferViews"][0]["byteLength"] = 1 << 20; },
       "positions"},
      {"an image view outside its buffer",
       [](GltfWriter& w) {
         w.doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 1 << 30}, {"byteLength", 16}});
         w.doc["images"] = json::array({{{"bufferView", w.doc["bufferViews"].size() - 1}, {"mimeType", "image/png"}}});
       },
       "outside its buffer"},
      {"nodes nested 1000 deep",
       [](GltfWriter& w) {
         for (int i = 1; i < 1000; ++i) {
           w.doc["nodes"].push_back({{"name", "N" + std::to_string(i)}});
           w.doc["nodes"][i - 1]["children"] = {i};
         }
       },
       "nested deeper than 256"},
      {"a buffer from outside the content folder",
       [](GltfWriter& w) { w.doc["buffers"] = json::array({{{"byteLength", 64}, {"uri", "../../tw-outside-content.bin"}}}); },
       "../../tw-outside-content.bin\" is outside the content folder"},
      {"an image from outside the content folder",
       [](GltfWriter& w) { w.addImageFile("../../tw-outside-content.bin"); },
       "../../tw-outside-content.bin\" is outside the content folder"},
      {"a link inside the folder to a file outside it",
       [](GltfWriter& w) { w.addImageFile("link.bin"); }, "link.bin\" is outside the content folder"},
      {"a base colour texture whose file is missing",
       [](GltfWriter& w) { textureOn(w, w.addImageFile("missing.png")); }, "image \"missing.png\" cannot be read"},
      {"a base colour texture that is not a picture",
       [](GltfWriter& w) { textureOn(w, w.addPngImage({1, 2, 3, 4})); }, "base colour texture: not a picture"},
  };
  for (const Case& c : cases) {
    GltfWriter w;
    triangle(w);
    c.edit(w);
    json doc = json::parse(w.text());
    if (w.doc.contains("buffers")) doc["buffers"] = w.doc["buffers"];  // a case's own buffer replaces the data
    std::ofstream(scratch.models() + "/hostile.gltf") << doc.dump();
    render::ModelFile model;
    std::string why;
    EXPECT_FALSE(render::readModelFile("hostile.gltf", model, why)) << c.what;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.what << ": " << why;
  }
  std::filesystem::remove(outside);
}

// Exporters often place nodes by matrix: it becomes the same placement, rotation and scale.
TEST(ModelFile, ANodesMatrixPlacesItAsItsPartsWould) {
  ScratchContent scratch;
  GltfWriter w;
  int node = w.addMesh({w.primitive({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {})});
  // 90 degrees about x, then scaled by 2 and moved to (1, 2, 3).
  w.doc["nodes"][node]["matrix"] = {2, 0, 0, 0, 0, 0, 2, 0, 0, -2, 0, 0, 1, 2, 3, 1};
  w.write(scratch.root(), "matrix.gltf");
  render::ModelFile model;
  std::string why;
  ASSERT_TRUE(render::readModelFile("matrix.gltf", model, why)) << why;
  const render::ModelNode& n = model.nodes.at(0);
  render::Mat4 m = render::Mat4::trs(n.position, n.rotation, n.scale);
  struct Case {
    Vec3 in, out;
  } cases[] = {{{0, 0, 0}, {1, 2, 3}}, {{1, 0, 0}, {3, 2, 3}}, {{0, 1, 0}, {1, 2, 5}}, {{0, 0, 1}, {1, 0, 3}}};
  for (const Case& c : cases) EXPECT_LT(distance(m.transformPoint(c.in), c.out), 1e-4f) << c.in.x << c.in.y << c.in.z;
}

TEST(ModelFile, GltfOneFilesSayWhichVersionToExport) {
  ScratchContent scratch;
  const std::string kSays = "glTF 1.0 is not supported; export as glTF 2.0";
  std::ofstream(scratch.models() + "/old.gltf") << R"({"asset": {"version": "1.0"}, "scene": "s", "scenes": {"s": {}}})";
  std::ofstream(scratch.models() + "/older.gltf") << R"({"scene": "s", "scenes": {"s": {"nodes": []}}, "nodes": {}})";
  const char header[] = {'g', 'l', 'T', 'F', 1, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  std::ofstream(scratch.models() + "/old.glb", std::ios::binary).write(header, sizeof header);
  for (const char* name : {"old.gltf", "older.gltf", "old.glb"}) {
    render::ModelFile model;
    std::string why;
    EXPECT_FALSE(render::readModelFile(name, model, why)) << name;
    EXPECT_EQ(why, kSays) << name;
  }
}

}  // namespace
}  // namespace tw
