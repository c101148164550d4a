/*
 * Builds nav-meshes from small scenes and checks where floor exists afterwards. Every test gets
 * its own Engine and a NavTestLevel, whose floor slab is 40 × 40 with its top at y = 0. A test
 * first places or changes objects, then builds through the level's surface, and only then probes,
 * because the surface has no mesh before a build succeeds. Probes go through floorAt, while
 * refused settings and skipped pieces are recognised by the log lines they leave, counted by
 * linesStartingWith.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <DetourNavMesh.h>

#include "NavTestLevel.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace tw::test {
namespace {

// Distances are measured each way from the asked point: 0.05 sideways, 0.5 up or down. A query at
// y = 0.1 therefore still accepts floor at y = 0.
const Vec3 kPoint{0.05f, 0.5f, 0.05f};  // a tight probe: is there floor right here?

class NavSurface : public ::testing::Test {
 protected:
  void SetUp() override { log::setEcho(false); }
  void TearDown() override { log::setEcho(true); }
  // Detour's nearest point may lie outside the probe box (a polygon's bounds overlapped it): check where.
  bool floorAt(Vec3 p) {
    // Needs a mesh to have been built, since the pointer is used unchecked. The sideways distance
    // is tested as a circle and the height on its own.
    Vec3 on;
    return level.surface->mesh()->nearest(p, kPoint, &on) && std::hypot(on.x - p.x, on.z - p.z) <= kPoint.x &&
           std::fabs(on.y - p.y) <= kPoint.y;
  }
  int linesStartingWith(const std::string& text) {
    int n = 0;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test; each match adds 1.
    for (const LogLine& l : log::lines()) n += l.text.rfind(text, 0) == 0;
    return n;
  }
  // Must stay declared before level, whose initialiser already creates objects in this engine.
  Engine engine;
  NavTestLevel level{engine};
};

TEST_F(NavSurface, EveryPolygonCarriesAWalkFlagSoTheDefaultFilterTakesIt) {
  level.surface->BuildNavMesh();
  ASSERT_NE(level.surface->mesh(), nullptr);
  const dtNavMesh& mesh = level.surface->mesh()->detour();
  const dtMeshTile* tile = mesh.getTile(0);
  ASSERT_GT(tile->header->polyCount, 0);
  // Detour's default filter takes a polygon only if its flags share a bit with the include mask,
  // so a polygon with flags 0 would exist but never be found.
  for (int i = 0; i < tile->header->polyCount; ++i) EXPECT_NE(tile->polys[i].flags, 0) << "polygon " << i;
  EXPECT_TRUE(floorAt({0, 0, 0}));
  EXPECT_FALSE(floorAt({19.9f, 0, 0})) << "the agent radius is kept from the floor's edge";
}

TEST_F(NavSurface, ObstaclesAndKeepOffPiecesHaveNoFloorAndAreWalkedRound) {
  level.block("Pillar", {-8, 1.5f, 0}, {2, 3, 2});
  // Covers x 6 to 10 and z -2 to 2. The probe at x = 10.4 is 0.4 past its edge and must still
  // miss, while the one at x = 11 is a full unit clear.
  level.block("Pool", {8, 0.05f, 0}, {4, 0.1f, 4}, /*walkable=*/false);
  level.surface->BuildNavMesh();
  EXPECT_FALSE(floorAt({-8, 0, 0}));
  EXPECT_FALSE(floorAt({8, 0.1f, 0}));
  EXPECT_FALSE(floorAt({8, 0, 0}));
  EXPECT_FALSE(floorAt({10.4f, 0.1f, 0})) << "the agent radius is kept from a keep-off piece too";
  EXPECT_TRUE(floorAt({11, 0, 0}));
  // Even a path hugging the pool's corners at (10, -2) and (10, 2) takes 4.47 + 4 + 4.47 = 12.94,
  // so any real way round passes 12.5.
  float round = level.surface->mesh()->pathLength({8, 0, -6}, {8, 0, 6}, {1, 1, 1});
  EXPECT_GT(round, 12.5f) << "straight over the pool would be 12";
}

TEST_F(NavSurface, PiecesArePlacedByTheirObjectsPositionRotationAndScale) {
  SceneObject* parent = engine.createObject("Turned");
  parent->setPosition({0, 3, 0});
  parent->setEulerAngles({0, 90, 0});
  parent->setLocalScale({2, 1, 1});
  SceneObject* deck = engine.createObject("Deck", parent);
  deck->setLocalPosition({0, 0, 5});  // turned to +x, scaled by the parent's x only before turning
  auto* g = deck->addComponent<NavGeometry>();
  g->size = {6, 0.2f, 2};             // 12 × 2 after scale, lying along z once turned
  level.surface->BuildNavMesh();
  // The deck is centred on (5, 3, 0) and covers x 4 to 6 and z -6 to 6, with its top at 3.1.
  // Without the turn it would lie along x at z = 5, and the probe at z = -5 would miss.
  EXPECT_TRUE(floorAt({5, 3.1f, 5}));
  EXPECT_TRUE(floorAt({5, 3.1f, -5}));
  EXPECT_FALSE(floorAt({7, 3.1f, 0}));
}

TEST_F(NavSurface, ATiltedBlockIsARampUpToTheSlopeLimitAndSolidBeyondIt) {
  for (float tilt : {20.0f, 60.0f}) {
    NavTestLevel fresh(engine);
    SceneObject* ramp = engine.createObject("Ramp");
    ramp->setPosition({0, 2, 0});
    ramp->setEulerAngles({tilt, 0, 0});
    ramp->addComponent<NavGeometry>()->size = {6, 1, 12};
    fresh.surface->BuildNavMesh();
    // Like floorAt, but for the fresh level's mesh and with a height tolerance chosen per call.
    auto floorWithin = [&](Vec3 p, float up) {
      Vec3 on;
      return fresh.surface->mesh()->nearest(p, {kPoint.x, up, kPoint.z}, &on) &&
             std::hypot(on.x - p.x, on.z - p.z) <= kPoint.x && std::fabs(on.y - p.y) <= up;
    };
    // The probe sits on the middle of the tilted top face, at y = 2.47 for 20 degrees and 2.25 for
    // 60. Half a unit of tolerance does not reach the ground at y = 0, so only the ramp itself can
    // answer.
    EXPECT_EQ(floorWithin(ramp->transformPoint({0, 0.5f, 0}), 0.5f), tilt < 45) << tilt;
    // Straight above the centre, the top face is 0.5 / cos(tilt) away, at least 0.53, so a
    // tolerance of 0.2 stays inside the block.
    EXPECT_FALSE(floorWithin(ramp->position(), 0.2f)) << "floor inside the block at " << tilt;
    // Removed at once so that the 20 degree ramp is not part of the geometry built for 60 degrees.
    engine.destroyImmediate(ramp);
  }
}

TEST_F(NavSurface, TriangleListsBuildAndBrokenListsAreSkippedWithTheirObjectNamed) {
  SceneObject* ramp = engine.createObject("Shelf");
  auto* g = ramp->addComponent<NavGeometry>();
  g->shape = NavShape::Mesh;
  g->vertices = {{-5, 5, -5}, {5, 5, -5}, {5, 5, 5}, {-5, 5, 5}};
  // Both triangles wind so that their normals point up: for the first, (10, 0, 10) × (10, 0, 0) =
  // (0, 100, 0).
  g->triangles = {0, 2, 1, 0, 3, 2};
  SceneObject* bad = engine.createObject("Broken");
  auto* b = bad->addComponent<NavGeometry>();
  b->shape = NavShape::Mesh;
  b->vertices = {{30, 0, 30}};
  // Index 0 is valid; 1 is the first past the single vertex, and that is the one the log line
  // names.
  b->triangles = {0, 1, 2};
  level.surface->BuildNavMesh();
  EXPECT_TRUE(floorAt({0, 5, 0}));
  EXPECT_EQ(linesStartingWith("NavGeometry on Broken: triangles names vertex 1 of 1"), 1);
}

TEST_F(NavSurface, ChildrenCollectsOnlyTheSurfacesOwnBranch) {
  level.surface->collectObjects = NavCollect::Children;
  // Parented to the surface's own object, unlike the level's floor, which stands outside that
  // branch.
  SceneObject* own = engine.createObject("Own", &level.surface->object());
  own->setPosition({0, 10, 0});
  own->addComponent<NavGeometry>()->size = {4, 1, 4};
  level.surface->BuildNavMesh();
  EXPECT_TRUE(floorAt({0, 10.5f, 0}));
  EXPECT_FALSE(floorAt({10, 0, 10})) << "the floor outside the branch was taken";
}

TEST_F(NavSurface, StaticSolidCollidersAreGeometryMovingOrTriggerOnesAreNot) {
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> fit;
    bool blocks;
  };
  const std::vector<Case> cases = {
      {"Static", [](SceneObject&) {}, true},
      {"WithBody", [](SceneObject& o) { o.addComponent<Rigidbody>()->isKinematic = true; }, false},
      {"Trigger", [](SceneObject& o) { o.getComponent<BoxCollider>()->isTrigger = true; }, false},
      {"Agent", [](SceneObject& o) { o.addComponent<NavMeshAgent>(); }, false},
      {"Off", [](SceneObject& o) { o.getComponent<BoxCollider>()->SetEnabled(false); }, false},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SceneObject* o = engine.createObject(cases[i].name);
    // Centres fall at x = -12, -6, 0, 6 and 12. The boxes are 3 wide, which leaves gaps of 3, so
    // one case cannot cover another's probe.
    o->setPosition({-12 + 6.0f * float(i), 1.5f, 0});
    o->addComponent<BoxCollider>()->size = {3, 3, 3};
    // Runs after the BoxCollider is added, because the Trigger and Off cases look that component
    // up.
    cases[i].fit(*o);
  }
  SceneObject* deck = engine.createObject("Deck");
  deck->setPosition({0, 6, 12});
  deck->setLocalScale({0.5f, 1, 0.5f});
  deck->addComponent<MeshCollider>()->shape = "Plane";  // 10 × 10, scaled to 5 × 5
  level.surface->BuildNavMesh();
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(floorAt({-12 + 6.0f * float(i), 0, 0}), !cases[i].blocks) << cases[i].name;
  EXPECT_TRUE(floorAt({1.5f, 6, 13.5f}));
  EXPECT_FALSE(floorAt({3, 6, 12})) << "the deck's edge is 2.5 from its middle";
}

TEST_F(NavSurface, AFailedBuildSaysWhyAndKeepsTheMeshItHad) {
  level.surface->BuildNavMesh();
  NavMesh* before = level.surface->mesh();
  SceneObject* floor = engine.findByName("Floor");
  floor->SetActive(false);
  EXPECT_FALSE(level.surface->build());
  // A failed build must leave the old mesh in place, so the pointer itself is compared.
  EXPECT_EQ(level.surface->mesh(), before);
  EXPECT_EQ(linesStartingWith("NavMeshSurface on Nav: no nav-mesh built: no geometry to build from"), 1);
  level.surface->voxelSize = 0;
  // With the floor back there is geometry again, so only the voxel size can make this build fail.
  floor->SetActive(true);
  EXPECT_FALSE(level.surface->build());
  EXPECT_EQ(linesStartingWith("NavMeshSurface on Nav: no nav-mesh built: voxelSize"), 1);
}

TEST_F(NavSurface, BuildsByNameAsSceneDataCallsIt) {
  // The lookup is by string, so a lost registration would not stop compilation; it shows up here
  // as null.
  const MethodInfo* m = NavMeshSurface::staticClass().method("BuildNavMesh");
  ASSERT_NE(m, nullptr);
  m->call(level.surface, {});
  EXPECT_NE(level.surface->mesh(), nullptr);
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

// Geometry no build can take (wider than Detour's 16-bit voxel places, far out, not a number) is named and
// left out; the nav-mesh is built from the rest.
TEST_F(NavSurface, PiecesOutOfReachAreNamedAndTheRestIsBuilt) {
  // Reaches 32767.5 each way along x but lies wholly below the floor, from y = -2.5 to -1.5, so it
  // could not cover the probe at the origin.
  level.block("Wide", {0, -2, 0}, {65535, 1, 1});
  level.block("FarWall", {-1e20f, 1, 0}, {1, 2, 1});
  level.block("NotANumber", {5, 1, 5}, {std::nanf(""), 1, 1});
  SceneObject* far = engine.createObject("FarCollider");
  far->setPosition({0, 0, 3e30f});
  far->addComponent<BoxCollider>();
  // Cleared right before the build, so each count below covers this build alone.
  log::clear();
  level.surface->BuildNavMesh();
  ASSERT_NE(level.surface->mesh(), nullptr);
  EXPECT_TRUE(floorAt({0, 0, 0}));
  for (const char* piece : {"NavGeometry on Wide:", "NavGeometry on FarWall:", "NavGeometry on NotANumber:",
                            "BoxCollider on FarCollider:"})
    EXPECT_EQ(linesStartingWith(piece), 1) << piece;
  EXPECT_EQ(linesStartingWith("NavGeometry on Wide: the box (its center and size, the object's position, rotation and "
                              "scale) is left out of the nav-mesh: it reaches ("), 1);
}

TEST_F(NavSurface, SettingsThatNoVoxelCountFitsAreRefused) {
  // NaN needs its own case because every ordered comparison with it is false: a check written as
  // "below the minimum or above the maximum" would let it through.
  for (float voxel : {0.0f, 1e-30f, std::nanf(""), 1e30f}) {
    level.surface->voxelSize = voxel;
    log::clear();
    level.surface->BuildNavMesh();
    EXPECT_EQ(level.surface->mesh(), nullptr) << voxel;
    EXPECT_EQ(linesStartingWith("NavMeshSurface on Nav: no nav-mesh built: voxelSize must be from 0.01 to 100"), 1) << voxel;
  }
  // A usable voxel size again, so the refusal below comes from the agent's height.
  level.surface->voxelSize = 0.2f;
  level.surface->agentHeight = 1e30f;
  log::clear();
  level.surface->BuildNavMesh();
  EXPECT_EQ(level.surface->mesh(), nullptr);
  EXPECT_EQ(linesStartingWith("NavMeshSurface on Nav: no nav-mesh built: agentRadius, agentHeight"), 1);
}

}  // namespace
}  // namespace tw::test
