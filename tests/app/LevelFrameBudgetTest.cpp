// Every variant of the first level at the lowest quality keeps within a phone's budget of draw calls and
// triangles per frame, counted as the renderer asks for them (the whole frame: cameras, minimap, sky, UI).
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Options.h"
#include "platform/core/Content.h"
#include "platform/render/RenderSystem.h"
#include "tests/platform/render/GlTestContext.h"

namespace tw {
namespace {

class LevelFrameBudgetTest : public render_test::GlTest {
 protected:
  LevelFrameBudgetTest() { windowWidth = 1280, windowHeight = 720; }
};

TEST_F(LevelFrameBudgetTest, EveryVariantAtTheLowestQualityKeepsWithinTheBudget) {
  constexpr int kMaxDrawCalls = 150;
  constexpr int64_t kMaxTriangles = 150'000;
  for (int variant = 0; variant < 6; ++variant) {
    SCOPED_TRACE("variant " + std::to_string(variant));
    engine.reset();
    engine = std::make_unique<Engine>();
    engine->app().headless = false;
    engine->app().screenWidth = windowWidth, engine->app().screenHeight = windowHeight;
    engine->app().qualityLevel = 0;
    engine->store().setInt("LevelUnlocked", variant);
    Options o;
    o.sceneFile = content::scenePath("Level_1");
    ASSERT_TRUE(loadStartScene(o));
    for (int i = 0; i < 60; ++i) engine->frame(1.0 / 60);
    // Two frames: the minimap is redrawn in every second one at this level.
    int drawCalls = 0, cameras = 0;
    int64_t triangles = 0;
    for (int i = 0; i < 2; ++i) {
      engine->frame(1.0 / 60);
      const render::FrameStats& s = render::RenderSystem::get().lastFrame();
      drawCalls = std::max(drawCalls, s.drawCalls);
      triangles = std::max(triangles, s.triangles);
      cameras = std::max(cameras, s.cameras);
    }
    EXPECT_EQ(cameras, 2) << "the main camera and the minimap's";
    EXPECT_GT(drawCalls, 20) << "the level is drawn";
    EXPECT_LE(drawCalls, kMaxDrawCalls);
    EXPECT_LE(triangles, kMaxTriangles);
  }
}

}  // namespace
}  // namespace tw
