// A model mesh's vertices live in the GL buffers once drawn: the table lets its own copy go and reads the file
// again for whoever asks later (a collider, the buffers of a context made after a lost one).
#include <gtest/gtest.h>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/GlContext.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshTable.h"
#include "tests/platform/render/GlTestContext.h"

namespace tw {
namespace {

class MeshTableGl : public render_test::GlTest {
 protected:
  // A tree 4 units ahead of a camera on a black background; returns its mesh number.
  int showTree() {
    SceneObject* eye = engine->createObject("Eye");
    eye->setPosition({0, 2, -4});
    auto* cam = eye->addComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor, cam->clearColor = {0, 0, 0, 1};
    auto* tree = engine->createObject("Tree")->addComponent<MeshRenderer>();
    tree->mesh = "tree_round.glb";
    tree->ownMaterial().unlit = true;
    return tree->meshId();
  }
  int litPixels() {
    render_test::Picture p = readScreen();
    int n = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) n += !p.at(x, y).near({0, 0, 0}, 8);
    return n;
  }
};

TEST_F(MeshTableGl, DrawnVerticesGoAndComeBackFromTheFileAsTheyWere) {
  int id = showTree();
  ASSERT_GE(id, 0);
  render::ModelFile read;
  std::string why;
  ASSERT_TRUE(render::readModelFile("tree_round.glb", read, why)) << why;
  engine->frame(1.0 / 60);
  ASSERT_GT(litPixels(), 50) << "the tree shows";
  EXPECT_FALSE(render::meshVerticesHeld(id)) << "the buffers hold them";
  EXPECT_EQ(render::meshRadius(id), read.merged.radius) << "culling needs no vertices";

  const render::MeshData& again = render::meshAt(id);
  ASSERT_EQ(again.vertices.size(), read.merged.vertices.size());
  EXPECT_EQ(again.indices, read.merged.indices);
  EXPECT_EQ(again.vertices.back().position, read.merged.vertices.back().position);
  EXPECT_FALSE(render::meshAt(id, render::MeshDetail::Coarse).indices.empty()) << "the coarse level is made again";
  engine->frame(1.0 / 60);
  EXPECT_FALSE(render::meshVerticesHeld(id)) << "read back for a moment, let go at the next draw";
}

TEST_F(MeshTableGl, AColliderMadeAfterTheDrawCollidesWithTheTrianglesAsTheFileHasThem) {
  showTree();
  auto* ground = engine->createObject("Tile_3_3")->addComponent<MeshRenderer>();
  ground->mesh = "terrain.glb/Tile_3_3";
  int id = ground->meshId();
  engine->frame(1.0 / 60);
  ASSERT_FALSE(render::meshVerticesHeld(id)) << "the buffers hold the tile";

  ground->object().addComponent<MeshCollider>()->SetMeshShape("terrain.glb/Tile_3_3");
  PhysicsWorld::get().syncPlacements();
  render::ModelFile read;
  std::string why;
  ASSERT_TRUE(render::readModelFile("terrain.glb", read, why)) << why;
  const render::MeshData& tile = read.meshes[size_t(read.nodes[size_t(read.findNode("Tile_3_3"))].mesh)];
  ASSERT_GT(tile.indices.size(), 300u);
  for (size_t t = 0; t < tile.indices.size(); t += 3 * 97) {  // a spread of triangles
    Vec3 c = (tile.vertices[tile.indices[t]].position + tile.vertices[tile.indices[t + 1]].position +
              tile.vertices[tile.indices[t + 2]].position) * (1.0f / 3);
    RaycastHit hit;
    ASSERT_TRUE(PhysicsWorld::get().raycast(c + Vec3{0, 100, 0}, {0, -1, 0}, 200, hit)) << t;
    EXPECT_NEAR(hit.point.y, c.y, 0.02f) << t;
  }
}

TEST_F(MeshTableGl, ALostContextDrawsTheModelAgainFromItsFile) {
  showTree();
  engine->frame(1.0 / 60);
  int before = litPixels();
  ASSERT_GT(before, 50);
  ASSERT_TRUE(reopenContext());
  engine->frame(1.0 / 60);
  EXPECT_EQ(litPixels(), before);
}

}  // namespace
}  // namespace tw
