// What renderers read from scene data: materials named as shared assets or written inline, and mesh names.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderAssets.h"

namespace tw {
namespace {

// A content folder with one material asset and one asset of another type, for the length of a test.
class MaterialAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("tw-render-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "assets");
    std::ofstream(dir_ / "assets/Ground.json") << R"({"type": "Material", "color": [0.2, 0.6, 0.2], "tiling": [8, 8]})";
    std::ofstream(dir_ / "assets/NotAMaterial.json") << R"({"type": "SkyMaterial"})";
    saved_ = content::root();
    content::setRoot(dir_.string());
    // Cleared after the root changes, so a "Ground" loaded earlier from another folder cannot be
    // handed out in place of this one.
    render::clearSharedAssets();
  }
  void TearDown() override {
    content::setRoot(saved_);
    // Drops the materials read from the temporary folder, so they do not reach later tests.
    render::clearSharedAssets();
    std::filesystem::remove_all(dir_);
  }
  BuildResult build(const std::string& objects) {
    // Wraps the object list in the smallest scene; "m.json" is only the name that faults begin
    // with.
    return buildScene(json::parse(R"({"name": "m", "objects": )" + objects + "}"), "m.json");
  }
  std::filesystem::path dir_;
  std::string saved_;
  Engine engine;
};

TEST_F(MaterialAssets, RenderersNamingAMaterialShareItAndOwnMaterialUnsharesOne) {
  BuildResult built = build(R"([
    {"name": "A", "components": [{"type": "MeshRenderer", "material": "Ground"}]},
    {"name": "B", "components": [{"type": "MeshRenderer", "material": "Ground"}]},
    {"name": "C", "components": [{"type": "MeshRenderer", "material": {"color": [1, 0, 0, 0.5]}}]}])");
  // The message after << is evaluated only when the assertion fails, so front() is not called on
  // an empty list.
  ASSERT_TRUE(built.errors.empty()) << built.errors.front();
  auto* a = engine.object(built.roots[0])->getComponent<MeshRenderer>();
  auto* b = engine.object(built.roots[1])->getComponent<MeshRenderer>();
  auto* c = engine.object(built.roots[2])->getComponent<MeshRenderer>();
  // The pointers are compared, not the values: two equal copies would fail here.
  ASSERT_EQ(a->material, b->material) << "one shared material";
  EXPECT_EQ(a->material->color, (Color{0.2f, 0.6f, 0.2f, 1}));
  EXPECT_EQ(a->material->tiling, (Vec2{8, 8}));
  EXPECT_TRUE(c->drawMaterial().blends()) << "alpha below 1 blends";

  // The material is shared with B, so ownMaterial first gives A a copy and the new colour goes
  // into that.
  a->ownMaterial().color = {1, 1, 1, 1};
  EXPECT_NE(a->material, b->material);
  EXPECT_EQ(b->material->color, (Color{0.2f, 0.6f, 0.2f, 1})) << "the shared one is untouched";
  EXPECT_EQ(a->material->tiling, (Vec2{8, 8})) << "the copy keeps the rest";
  // The address is kept to show that the next ownMaterial call makes no copy, as nobody else holds
  // this material.
  Material* inlineOne = c->material.get();
  c->ownMaterial().color.a = 0;
  EXPECT_EQ(c->material.get(), inlineOne) << "an inline material is already the renderer's own";
  // The built roots are detached objects, which the test discards itself.
  for (ObjectId id : built.roots) engine.discardDetached(id);
}

TEST_F(MaterialAssets, MissingOrMistypedMaterialIsAFaultNamingItsPlace) {
  struct Case {
    const char* name;
    const char* says;
  };
  // The first name has no file at all; the second has one, but its type is "SkyMaterial".
  for (Case c : {Case{"NoSuchMaterial", "NoSuchMaterial.json"}, Case{"NotAMaterial", "expected \"Material\""}}) {
    BuildResult built =
        build(std::string(R"([{"name": "A", "components": [{"type": "MeshRenderer", "material": ")") + c.name + "\"}]}]");
    ASSERT_EQ(built.errors.size(), 1u) << c.name;
    // The place is the file name followed by the path of keys and indexes down to the faulty
    // value.
    EXPECT_NE(built.errors[0].find("m.json:/objects/0/components/0/material"), std::string::npos) << built.errors[0];
    EXPECT_NE(built.errors[0].find(c.says), std::string::npos) << built.errors[0];
  }
}

TEST(MeshRendererTest, UnknownMeshNameIsLoggedOnceWithTheObjectsPath) {
  Engine engine;
  SceneObject* parent = engine.createObject("Truck");
  SceneObject* o = engine.createObject("Wheel", parent);
  // Empties the log so that the line counts below belong to this renderer alone.
  log::clear();
  auto* r = o->addComponent<MeshRenderer>();  // "box": fine
  EXPECT_TRUE(log::lines().empty());
  r->mesh = "teapot";
  // Called by hand because the name changed after the component was added; the second call meets
  // the same bad name and must stay silent.
  r->onCreated();
  r->onCreated();
  ASSERT_EQ(log::lines().size(), 1u);
  const std::string& line = log::lines().back().text;
  EXPECT_NE(line.find("Truck/Wheel"), std::string::npos) << line;
  EXPECT_NE(line.find("\"teapot\""), std::string::npos) << line;
}

}  // namespace
}  // namespace tw
