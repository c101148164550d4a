// A model's coarse level of detail: vertices merged on a grid, collapsed triangles dropped, the look kept.
#include <gtest/gtest.h>

#include <limits>

#include "platform/render/MeshSimplify.h"

namespace tw::render {
namespace {

TEST(MeshSimplifyTest, MergesVerticesOnTheGridAndKeepsBoundsAndColour) {
  MeshData sphere = *builtInMesh("sphere");
  for (MeshVertex& v : sphere.vertices) v.color = {0.2f, 0.6f, 0.1f, 1};
  const size_t fullTriangles = sphere.indices.size() / 3;
  struct Case {
    int cellsAcross;
    float least, most;  // share of the full mesh's triangles kept
  };
  // A fine grid only drops the sphere's degenerate triangles at its poles.
  for (Case c : {Case{3, 0.01f, 0.25f}, Case{5, 0.01f, 0.5f}, Case{10000, 0.95f, 1}}) {
    MeshData coarse = clusterVertices(sphere, c.cellsAcross);
    float share = float(coarse.indices.size() / 3) / float(fullTriangles);
    EXPECT_GE(share, c.least) << c.cellsAcross;
    EXPECT_LE(share, c.most) << c.cellsAcross;
    EXPECT_EQ(coarse.radius, sphere.radius);
    for (uint32_t i : coarse.indices) ASSERT_LT(i, coarse.vertices.size());
    for (const MeshVertex& v : coarse.vertices) {
      EXPECT_LE(v.position.length(), sphere.radius + 1e-4f);
      EXPECT_NEAR(v.normal.length(), 1, 1e-4f);
      EXPECT_NEAR(v.color.g, 0.6f, 1e-4f);
    }
  }
}

// A broken model's positions (not finite, or so far apart that their span is infinite) merge without a
// position ever turned into an out-of-range cell number.
TEST(MeshSimplifyTest, PositionsThatAreNotFiniteMergeSafely) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const float big = std::numeric_limits<float>::max();
  for (Vec3 odd : {Vec3{nan, 0, 0}, Vec3{0, inf, 0}, Vec3{0, 0, -inf}, Vec3{big, 0, 0}, Vec3{-big, nan, big}}) {
    MeshData mesh = *builtInMesh("sphere");
    mesh.vertices[0].position = odd;
    mesh.vertices[1].position = -odd;
    MeshData coarse = clusterVertices(mesh, 5);
    EXPECT_FALSE(coarse.vertices.empty());
    for (uint32_t i : coarse.indices) ASSERT_LT(i, coarse.vertices.size());
  }
}

TEST(MeshSimplifyTest, EmptyMeshStaysEmpty) {
  MeshData empty;
  MeshData coarse = clusterVertices(empty, 5);
  EXPECT_TRUE(coarse.vertices.empty());
  EXPECT_TRUE(coarse.indices.empty());
}

}  // namespace
}  // namespace tw::render
