// The minimap camera, placed by the controller, draws what the camera conventions say into the texture it built:
// for a target heading 90 with the map turning, what lies east of the target is straight above the centre.
#include <gtest/gtest.h>

#include "minimap/MiniMapController.h"
#include "tests/platform/render/GlTestContext.h"

namespace tw::render_test {
namespace {

class MiniMapRender : public GlTest {};

TEST_F(MiniMapRender, TextureShowsTheWorldTurnedWithTheTarget) {
  loadFixture("minimap_hud.json");
  for (int i = 0; i < 2; ++i) engine->frame(0.02);
  auto* controller = engine->findByName("CanvasMiniMap")->getComponent<MiniMapController>();
  ASSERT_NE(controller->texture(), nullptr);
  Picture pic = read(*controller->texture());
  ASSERT_EQ(pic.width, 200);
  ASSERT_EQ(pic.height, 150);
  // 5 pixels a world unit; heading 90: east is up, north is left.
  EXPECT_TRUE(pic.at(100, 105).near({1, 0, 0})) << "6 east, above the centre: " << pic.at(100, 105);
  EXPECT_TRUE(pic.at(50, 75).near({0, 1, 0})) << "10 north, left of the centre: " << pic.at(50, 75);
  EXPECT_TRUE(pic.at(100, 75).near({0, 0, 0})) << "the empty centre: " << pic.at(100, 75);
  EXPECT_TRUE(pic.at(130, 75).near({0, 0, 0})) << "a layer the map does not draw: " << pic.at(130, 75);
}

}  // namespace
}  // namespace tw::render_test
