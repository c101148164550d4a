#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "NavTestLevel.h"
#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/nav/NavBakeFile.h"
#include "platform/nav/NavSystem.h"

namespace tw::test {
namespace {

class NavBake : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setEcho(false);
    level.block("Pillar", {-6, 1.5f, 0}, {2, 3, 2});
    level.surface->collectGeometry(input);
    key = navBakeKey(input, level.surface->settings());
    std::string error;
    ASSERT_TRUE(NavMesh::buildPolygons(input, level.surface->settings(), polygons, error)) << error;
  }
  void TearDown() override { log::setEcho(true); }
  bool said(const std::string& start) {
    for (const LogLine& l : log::lines())
      if (l.text.rfind(start, 0) == 0) return true;
    return false;
  }
  Engine engine;
  NavTestLevel level{engine};
  NavTriangles input;
  NavPolygons polygons;
  uint64_t key = 0;
};

TEST_F(NavBake, AMeshReadBackWalksAsTheOneBuilt) {
  std::string error;
  std::optional<NavPolygons> read = readNavBake(writeNavBake(key, polygons), key, error);
  ASSERT_TRUE(read) << error;
  std::unique_ptr<NavMesh> built = NavMesh::fromPolygons(polygons, level.surface->settings(), error);
  std::unique_ptr<NavMesh> loaded = NavMesh::fromPolygons(*read, level.surface->settings(), error);
  ASSERT_TRUE(built && loaded) << error;
  EXPECT_EQ(loaded->polygonCount(), built->polygonCount());
  const float around = built->pathLength({-12, 0, 0}, {0, 0, 0}, {1, 1, 1});
  EXPECT_GT(around, 12.5f) << "the pillar is walked round";
  EXPECT_EQ(loaded->pathLength({-12, 0, 0}, {0, 0, 0}, {1, 1, 1}), around);
}

TEST_F(NavBake, TheKeyFollowsTheGeometryAndSettingsButNotTheLastBits) {
  NavBuildSettings s = level.surface->settings();
  NavTriangles nudged = input;
  nudged.vertices[0] = std::nextafter(nudged.vertices[0], 1e9f);
  EXPECT_EQ(navBakeKey(nudged, s), key);
  nudged.vertices[0] += 0.01f;
  EXPECT_NE(navBakeKey(nudged, s), key);
  NavTriangles unwalkable = input;
  unwalkable.walkable[0] = 0;
  EXPECT_NE(navBakeKey(unwalkable, s), key);
  s.agentRadius += 0.1f;
  EXPECT_NE(navBakeKey(input, s), key);
}

// Every way a file can be wrong is refused with its reason, and nothing is read past its end.
TEST_F(NavBake, DamagedOrForeignFilesAreRefusedWithTheReason) {
  const std::string good = writeNavBake(key, polygons);
  struct Case {
    const char* what;
    std::string bytes;
    uint64_t key;
    const char* reason;
  };
  std::string flipped = good, version = good;
  flipped[good.size() / 2] ^= 0x10;
  version[8] = 9;
  const std::vector<Case> cases = {
      {"empty", "", key, "it is not a baked nav file"},
      {"a picture", "\x89PNG\r\n\x1a\n....", key, "it is not a baked nav file"},
      {"another version", version, key, "it is of format version 9, not 1"},
      {"another level", good, key + 1, "it was made from other geometry or settings"},
      {"a flipped bit", flipped, key, "its checksum does not match: it is damaged"},
      {"bytes past its end", good + "x", key, "it has 1 bytes past its end"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(readNavBake(c.bytes, c.key, error)) << c.what;
    EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.what << ": " << error;
  }
  for (size_t length = 0; length < good.size(); ++length) {
    std::string error;
    EXPECT_FALSE(readNavBake(std::string_view(good).substr(0, length), key, error)) << length;
  }
}

// Polygons that would send Detour out of its arrays are refused even when the file around them is sound.
TEST_F(NavBake, PolygonsThatDoNotHoldTogetherAreRefused) {
  const uint16_t past = uint16_t(polygons.vertexCount());
  const std::vector<std::pair<const char*, std::function<void(NavPolygons&)>>> cases = {
      {"a vertex that is not there", [&](NavPolygons& p) { p.polys[0] = past; }},
      {"a neighbour that is not there", [](NavPolygons& p) { p.polys[size_t(p.nvp)] = uint16_t(p.polygonCount()); }},
      {"two vertices only", [](NavPolygons& p) { p.polys[2] = NavPolygons::kNone; }},
      {"too many slots", [](NavPolygons& p) { p.nvp = 7; }},
      {"a box that is not a number", [](NavPolygons& p) { p.bmax[1] = std::nanf(""); }},
      {"a vertex out of the box", [](NavPolygons& p) { p.verts[0] = 0xfffe; }},
      {"a detail vertex out of the box", [](NavPolygons& p) { p.detailVerts[1] = 1e30f; }},
      {"a detail triangle past its mesh", [](NavPolygons& p) { p.detailTris[0] = uint8_t(p.detailMeshes[1]); }},
      {"detail triangles past the list", [](NavPolygons& p) { p.detailMeshes[3] = uint32_t(p.detailTris.size()); }},
      {"fewer detail vertices than corners", [](NavPolygons& p) { p.detailMeshes[1] = 2; }},
      {"an area past the last", [](NavPolygons& p) { p.areas[0] = 200; }},
      {"arrays of other lengths", [](NavPolygons& p) { p.flags.pop_back(); }},
  };
  for (const auto& [what, spoil] : cases) {
    NavPolygons bad = polygons;
    spoil(bad);
    std::string error;
    EXPECT_EQ(NavMesh::fromPolygons(bad, level.surface->settings(), error), nullptr) << what;
    EXPECT_FALSE(error.empty()) << what;
    // Written out, arrays whose lengths disagree with their counts already fail as a file.
    EXPECT_FALSE(readNavBake(writeNavBake(key, bad), key, error)) << what;
  }
}

// A surface loads the file of its geometry's key, and builds (saying why) when there is none, when it is
// unusable, or when the geometry changed since it was baked.
TEST_F(NavBake, ASurfaceLoadsItsBakedFileAndBuildsWhenThereIsNoneOrItIsUnusable) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "tw_nav_bake";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "nav");
  const std::string savedRoot = content::root();
  content::setRoot(dir.string());
  const std::string file = (dir / "nav" / navBakeFileName(key)).string();

  level.surface->BuildNavMesh();
  EXPECT_TRUE(said("NavMeshSurface on Nav: no baked nav data for its geometry and settings (" + file + "); building it now"));
  EXPECT_TRUE(said("NavMeshSurface on Nav: built "));

  engine.system<NavSystem>().bakeFolder = (dir / "nav").string();
  log::clear();
  level.surface->BuildNavMesh();
  EXPECT_TRUE(said("NavMeshSurface on Nav: baked into " + file));
  engine.system<NavSystem>().bakeFolder.clear();

  log::clear();
  level.surface->BuildNavMesh();
  EXPECT_TRUE(said("NavMeshSurface on Nav: loaded " + std::to_string(level.surface->mesh()->polygonCount()) +
                   " polygons baked from " + std::to_string(input.triangleCount()) + " triangles"));
  EXPECT_FALSE(said("NavMeshSurface on Nav: built "));

  std::filesystem::resize_file(file, 100);
  log::clear();
  level.surface->BuildNavMesh();
  EXPECT_TRUE(said("NavMeshSurface on Nav: " + file + " is not used: it is cut short; building the nav-mesh now"));
  EXPECT_TRUE(said("NavMeshSurface on Nav: built "));
  ASSERT_NE(level.surface->mesh(), nullptr);

  level.block("NewWall", {6, 1.5f, 0}, {2, 3, 2});
  log::clear();
  level.surface->BuildNavMesh();
  EXPECT_TRUE(said("NavMeshSurface on Nav: no baked nav data for its geometry and settings"));
  EXPECT_TRUE(said("NavMeshSurface on Nav: built "));
  content::setRoot(savedRoot);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tw::test
