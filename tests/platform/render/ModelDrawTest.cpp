// Models drawn as their files say: strips and fans, a mesh past 16-bit indices, base colour textures (embedded
// and from a file beside the model), base colour factors with and without vertex colours, and the three alpha
// modes, checked in the pixels of the picture. Each model is a 2 x 2 square facing a camera 3 units away, drawn
// unlit so that a pixel is the surface's own colour.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/platform/render/GlTestContext.h"
#include "tests/platform/render/GltfWriter.h"

namespace tw {
namespace {

using render_test::GltfWriter;

const std::vector<Vec3> kCorners = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
const std::vector<Vec2> kCornerUvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};  // glTF: v = 0 is the picture's top
const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

std::vector<Color> all(Color c, size_t n) { return std::vector<Color>(n, c); }

// Quadrants of 4 x 4 texels (so that filtering leaves their middles alone): red, green / blue, white, the
// picture's top first; alpha 0 in the left half when `holes`.
std::vector<uint8_t> quadrantsPng(bool holes) {
  const uint8_t quadrant[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
  std::vector<uint8_t> rgba;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const uint8_t* q = quadrant[(y / 4) * 2 + x / 4];
      rgba.insert(rgba.end(), {q[0], q[1], q[2], uint8_t(holes && x < 4 ? 0 : 255)});
    }
  return render_test::pngOf(8, 8, rgba);
}

// A square of `across` x `rows` little quads, four vertices each.
json grid(GltfWriter& w, int across, int rows, Color color) {
  std::vector<Vec3> points;
  std::vector<uint32_t> idx;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < across; ++c) {
      float x0 = -1 + 2.0f * float(c) / float(across), x1 = -1 + 2.0f * float(c + 1) / float(across);
      float y0 = -1 + 2.0f * float(r) / float(rows), y1 = -1 + 2.0f * float(r + 1) / float(rows);
      uint32_t base = uint32_t(points.size());
      points.insert(points.end(), {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}});
      idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  return w.primitive(points, idx, 4, all(color, points.size()));
}

json texturedQuad(GltfWriter& w, int texture, const char* alphaMode) {
  json prim = w.primitive(kCorners, {0, 1, 2, 0, 2, 3}, 4, {}, kCornerUvs);
  prim["material"] = w.addMaterial({{"alphaMode", alphaMode}, {"pbrMetallicRoughness", {{"baseColorTexture", {{"index", texture}}}}}});
  return prim;
}

json tintedQuad(GltfWriter& w, Color factor, std::vector<Color> colors, const char* alphaMode = "OPAQUE") {
  json prim = w.primitive(kCorners, {0, 1, 2, 0, 2, 3}, 4, colors);
  prim["material"] = w.addMaterial(
      {{"alphaMode", alphaMode}, {"pbrMetallicRoughness", {{"baseColorFactor", {factor.r, factor.g, factor.b, factor.a}}}}});
  return prim;
}

class ModelDrawTest : public render_test::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (!engine) return;
    scratch.emplace();
    Camera* camera = engine->createObject("Eye")->addComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->clearColor = {0, 0, 0, 1};
  }
  // Draws the model once and reads the picture.
  render_test::Picture draw(const std::string& name) {
    SceneObject* o = engine->createObject(name);
    o->setPosition({0, 0, 3});
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = name;
    r->material = std::make_shared<Material>();
    r->material->unlit = true;
    r->material->doubleSided = true;
    engine->frame(1.0 / 60);
    render_test::Picture p = readScreen();
    engine->destroyImmediate(o);
    return p;
  }
  std::optional<render_test::ScratchContent> scratch;  // made once the engine is, which reads the real content
};

struct Sample {
  int dx, dy;  // pixels right of and above the centre; the square spans about 18 either way
  Color expected;
};

TEST_F(ModelDrawTest, EachFixtureDrawsAsAuthored) {
  if (!engine) return;
  std::vector<uint8_t> png = quadrantsPng(false);
  std::ofstream(scratch->models() + "/draw_quadrants.png", std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
  const std::vector<Sample> quadrants = {{-9, 9, kRed}, {9, 9, kGreen}, {-9, -9, kBlue}, {9, -9, kWhite}};
  struct Case {
    const char* name;
    std::function<void(GltfWriter&)> make;
    std::vector<Sample> samples;
  } cases[] = {
      {"draw_strip.gltf",
       [](GltfWriter& w) { w.addMesh({w.primitive({{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}}, {}, 5, all(kRed, 4))}); },
       {{-9, 9, kRed}, {9, 9, kRed}, {-9, -9, kRed}, {9, -9, kRed}, {0, 0, kRed}, {30, 0, kBlack}}},
      {"draw_fan.gltf", [](GltfWriter& w) { w.addMesh({w.primitive(kCorners, {}, 6, all(kGreen, 4))}); },
       {{-9, 9, kGreen}, {9, 9, kGreen}, {-9, -9, kGreen}, {9, -9, kGreen}}},
      // 125 x 140 quads: 70,000 vertices, the top rows' indices past 65535.
      {"draw_70000.gltf", [](GltfWriter& w) { w.addMesh({grid(w, 125, 140, kBlue)}); },
       {{-15, 17, kBlue}, {15, 17, kBlue}, {0, 0, kBlue}, {-15, -15, kBlue}, {0, 30, kBlack}}},
      {"draw_embedded_texture.gltf", [](GltfWriter& w) { w.addMesh({texturedQuad(w, w.addPngImage(quadrantsPng(false)), "OPAQUE")}); },
       quadrants},
      {"draw_file_texture.gltf", [](GltfWriter& w) { w.addMesh({texturedQuad(w, w.addImageFile("draw_quadrants.png"), "OPAQUE")}); },
       quadrants},
      {"draw_factor.gltf", [](GltfWriter& w) { w.addMesh({tintedQuad(w, {0.2f, 0.6f, 1, 1}, {})}); },
       {{0, 0, {0.2f, 0.6f, 1, 1}}}},
      {"draw_factor_times_colours.gltf",
       [](GltfWriter& w) { w.addMesh({tintedQuad(w, {0.5f, 1, 1, 1}, all({1, 0.5f, 0.5f, 1}, 4))}); },
       {{0, 0, {0.5f, 0.5f, 0.5f, 1}}}},
      {"draw_opaque_ignores_alpha.gltf", [](GltfWriter& w) { w.addMesh({tintedQuad(w, {1, 1, 1, 0.5f}, {})}); },
       {{0, 0, kWhite}}},
      {"draw_blend.gltf", [](GltfWriter& w) { w.addMesh({tintedQuad(w, {1, 1, 1, 0.5f}, {}, "BLEND")}); },
       {{0, 0, {0.5f, 0.5f, 0.5f, 1}}}},
      {"draw_mask.gltf", [](GltfWriter& w) { w.addMesh({texturedQuad(w, w.addPngImage(quadrantsPng(true)), "MASK")}); },
       {{-9, 9, kBlack}, {-9, -9, kBlack}, {9, 9, kGreen}, {9, -9, kWhite}}},
  };
  for (const Case& c : cases) {
    GltfWriter w;
    c.make(w);
    w.write(scratch->root(), c.name);
    render_test::Picture p = draw(c.name);
    for (const Sample& s : c.samples) {
      render_test::Rgba got = p.at(windowWidth / 2 + s.dx, windowHeight / 2 + s.dy);
      EXPECT_TRUE(got.near(s.expected, 12)) << c.name << " at (" << s.dx << ", " << s.dy << "): " << got;
    }
  }
}

}  // namespace
}  // namespace tw
