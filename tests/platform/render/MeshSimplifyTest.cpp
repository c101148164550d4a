// A model's coarse level of detail: vertices merged on a grid, collapsed triangles dropped, the look kept.
#include <gtest/gtest.h>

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

TEST(MeshSimplifyTest, EmptyMeshStaysEmpty) {
  MeshData empty;
  MeshData coarse = clusterVertices(empty, 5);
  EXPECT_TRUE(coarse.vertices.empty());
  EXPECT_TRUE(coarse.indices.empty());
}

}  // namespace
}  // namespace tw::render
