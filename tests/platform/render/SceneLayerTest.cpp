// Render layers in scene data: the "layer" key of an object, 0 to 31.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneFile.h"

namespace tw {
namespace {

TEST(SceneLayerTest, ObjectsReadTheirLayerAndDefaultToZero) {
  Engine engine;
  BuildResult built = buildScene(json::parse(R"({"name": "l", "objects": [
    {"name": "Map", "layer": 8, "children": [{"name": "Child"}]}, {"name": "Top", "layer": 31}]})"), "l.json");
  ASSERT_TRUE(built.errors.empty()) << built.errors.front();
  SceneObject* map = engine.object(built.roots[0]);
  EXPECT_EQ(map->layer(), 8);
  EXPECT_EQ(map->child(0)->layer(), 0) << "a child has its own layer";
  // 31 is the highest layer allowed, so this also checks the upper edge of the range.
  EXPECT_EQ(engine.object(built.roots[1])->layer(), 31);
  for (ObjectId id : built.roots) engine.discardDetached(id);
}

TEST(SceneLayerTest, LayerOutsideZeroToThirtyOneIsAFaultAtItsPlace) {
  Engine engine;
  // Each string is pasted into the JSON as it stands, so the cases are one past either end of the
  // range, a string and a number that is not whole.
  for (const char* bad : {"32", "-1", "\"Minimap\"", "2.5"}) {
    BuildResult built = buildScene(
        json::parse(std::string(R"({"name": "l", "objects": [{"name": "Map", "layer": )") + bad + "}]}"), "l.json");
    ASSERT_EQ(built.errors.size(), 1u) << bad;
    // The colon right after "layer" shows that the place ends at that key, not at the object or
    // deeper.
    EXPECT_NE(built.errors[0].find("l.json:/objects/0/layer:"), std::string::npos) << built.errors[0];
  }
}

}  // namespace
}  // namespace tw
