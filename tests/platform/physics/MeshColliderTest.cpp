// A MeshCollider that names a model mesh collides with exactly the triangles that are drawn.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshTable.h"

namespace tw {
namespace {

TEST(MeshCollider, AModelMeshCollidesWhereItIsDrawn) {
  Engine engine;
  SceneObject* tile = engine.createObject("Tile_3_3");
  tile->setPosition({-20, 0, -20});
  tile->addComponent<MeshCollider>()->SetMeshShape("terrain.glb/Tile_3_3");
  PhysicsWorld::get().syncPlacements();
  const render::MeshData& drawn = render::meshAt(render::findMesh("terrain.glb/Tile_3_3"));
  // More than 300 indices guarantee at least two samples below, at t = 0 and t = 291.
  ASSERT_GT(drawn.indices.size(), 300u);
  // Steps by 97 whole triangles of three indices, so t always lands on a triangle's first index.
  for (size_t t = 0; t < drawn.indices.size(); t += 3 * 97) {  // a spread of triangles
    Vec3 c = (drawn.vertices[drawn.indices[t]].position + drawn.vertices[drawn.indices[t + 1]].position +
              drawn.vertices[drawn.indices[t + 2]].position) * (1.0f / 3);
    // Adding the position is enough to reach world space because the tile is neither turned nor
    // scaled.
    Vec3 world = c + Vec3{-20, 0, -20};
    RaycastHit hit;
    // The ray drops from 100 above the triangle's centroid, so the surface it meets first must be
    // at the drawn height.
    ASSERT_TRUE(PhysicsWorld::get().raycast(world + Vec3{0, 100, 0}, {0, -1, 0}, 200, hit)) << t;
    EXPECT_NEAR(hit.point.y, world.y, 0.02f) << t;
  }
}

TEST(MeshCollider, AnUnknownModelMeshLeavesNoSurface) {
  Engine engine;
  SceneObject* o = engine.createObject("Nowhere");
  o->addComponent<MeshCollider>()->SetMeshShape("terrain.glb/Tile_99_99");
  PhysicsWorld::get().syncPlacements();
  RaycastHit hit;
  EXPECT_FALSE(PhysicsWorld::get().raycast({0, 50, 0}, {0, -1, 0}, 100, hit));
}

}  // namespace
}  // namespace tw
