/*
 * Checks how a path chooses among siblings that share a name, both from the roots with findByPath
 * and from an object with find.
 */
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace tw::test {
namespace {

TEST(SceneObjectPath, NumberedSegmentPicksTheKthSiblingOfThatName) {
  Engine engine;
  SceneObject* list = engine.createObject("List");
  SceneObject* group = engine.createObject("Group", list);
  SceneObject* tiles[3];
  for (SceneObject*& t : tiles) t = engine.createObject("Tile", group);
  // Label sits under the third tile alone, which lets the lookups below tell which tile a path
  // went through.
  engine.createObject("Label", tiles[2]);
  engine.createObject("Other", group);
  EXPECT_EQ(engine.findByPath("List/Group/Tile#1"), tiles[0]);
  EXPECT_EQ(engine.findByPath("List/Group/Tile#3"), tiles[2]);
  EXPECT_EQ(engine.findByPath("List/Group/Tile"), tiles[0]);
  EXPECT_EQ(engine.findByPath("List/Group/Tile#3/Label"), tiles[2]->child(0));
  EXPECT_EQ(engine.findByPath("List/Group/Tile#1/Label"), nullptr);  // only the numbered one leads on
  // Without a number, a segment may go through any sibling of that name: the first two tiles have
  // no Label, so the search moves on to the third.
  EXPECT_EQ(engine.findByPath("List/Group/Tile/Label"), tiles[2]->child(0));
  // Numbers start at 1, so #0 matches nothing, just like #4 among three tiles.
  for (const char* missing : {"List/Group/Tile#4", "List/Group/Tile#0", "List/Group/Other#2", "List#2"})
    EXPECT_EQ(engine.findByPath(missing), nullptr) << missing;
  EXPECT_EQ(list->find("Group/Tile#2"), tiles[1]);
}

}  // namespace
}  // namespace tw::test
