// Quality levels change what the renderer really does: the resolution the scene is drawn at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "platform/core/SettingsStore.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Quality.h"
#include "tests/platform/render/GlTestContext.h"

namespace tw {
namespace {

class QualityTest : public render_test::GlTest {
 protected:
  // One world unit per window pixel (an orthographic camera 64 units high over 64 pixels, clearing to `clear`)
  // over an unlit white box at `position`, `scale` units across.
  void showBox(Color clear, Vec3 position, Vec3 scale) {
    auto* cam = engine->createObject("Eye")->addComponent<Camera>();
    cam->orthographic = true, cam->orthographicSize = 32;
    cam->clearFlags = CameraClearFlags::SolidColor, cam->clearColor = clear;
    SceneObject* box = engine->createObject("Box");
    box->setPosition(position);
    box->setLocalScale(scale);
    box->addComponent<MeshRenderer>()->ownMaterial().unlit = true;
  }
};

TEST_F(QualityTest, LowQualityDrawsTheSceneAtHalfResolutionAndStretchesIt) {
  // A white box filling the right half, its edge on the boundary between pixel columns 31 and 32.
  showBox({0, 0, 0, 1}, {16, 0, 10}, {32, 64, 1});

  struct Case {
    int level;
    int column31;  // red channel of the last black column at full resolution
  };
  // At half resolution column 31 samples a quarter of the way into the white low-resolution pixel.
  for (Case c : {Case{2, 0}, Case{0, 64}}) {
    engine->app().qualityLevel = c.level;
    engine->frame(1.0 / 60);
    render_test::Picture pic = readScreen();
    EXPECT_NEAR(pic.at(31, 32).r, c.column31, 12) << "level " << c.level;
    EXPECT_EQ(pic.at(33, 32).r, 255) << "level " << c.level;
    EXPECT_EQ(pic.at(29, 32).r, 0) << "level " << c.level;
  }
}

TEST_F(QualityTest, TheStretchedPictureIsDrawnTheSameInANewContext) {
  // A phone can take the GL context away: the off-screen picture and its stretch are made again in the new one.
  showBox({0, 0, 0.5f, 1}, {10, 5, 10}, {20, 30, 1});
  for (int level : {0, 1, 2}) {
    engine->app().qualityLevel = level;
    engine->frame(1.0 / 60);
    render_test::Picture before = readScreen();
    ASSERT_EQ(before.at(42, 37).r, 255) << "level " << level << ": the box shows";
    ASSERT_TRUE(reopenContext());
    engine->frame(1.0 / 60);
    EXPECT_EQ(readScreen().rgba, before.rgba) << "level " << level;
  }
}

TEST(QualityPresetTest, LevelsOutsideZeroToTwoUseTheNearestLevel) {
  EXPECT_EQ(&render::qualityPreset(-3), &render::qualityPreset(0));
  EXPECT_EQ(&render::qualityPreset(7), &render::qualityPreset(2));
  EXPECT_LT(render::qualityPreset(0).resolutionScale, render::qualityPreset(2).resolutionScale);
  EXPECT_FALSE(render::qualityPreset(0).shadows);
  EXPECT_TRUE(render::qualityPreset(2).shadows);
}

TEST(Quality, AFirstRunStartsAtTheLevelTheRendererCanHold) {
  struct Case {
    const char* renderer;
    unsigned cores;
    int level;
  };
  for (Case c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", 2, 0}, Case{"llvmpipe (LLVM 15.0.6, 256 bits)", 4, 0},
                 Case{"llvmpipe (LLVM 15.0.6, 256 bits)", 16, 1}, Case{"softpipe", 2, 0},
                 Case{"Google SwiftShader", 8, 1}, Case{"Mesa Intel(R) UHD Graphics 620", 2, 1},
                 Case{"Adreno (TM) 740", 8, 1}, Case{"", 8, 1}}) {
    SCOPED_TRACE(c.renderer);
    EXPECT_EQ(render::startingQuality(c.renderer, c.cores), c.level);
  }
}

#ifdef __linux__
TEST(Quality, CoresAreThoseTheProcessMayRunOn) {
  cpu_set_t was;
  ASSERT_EQ(sched_getaffinity(0, sizeof was, &was), 0);
  int first = 0;
  while (!CPU_ISSET(first, &was)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned narrowed = render::usableCores();
  ASSERT_EQ(sched_setaffinity(0, sizeof was, &was), 0);
  EXPECT_EQ(narrowed, 1u) << "a machine of " << std::thread::hardware_concurrency() << " threads, one allowed";
  EXPECT_EQ(render::usableCores(), unsigned(CPU_COUNT(&was)));
}
#endif

TEST(Quality, ThePlayersChoiceIsKeptOverTheMachinesGuess) {
  SettingsStore store("");
  AppState app;
  render::restoreQuality(app, store, "llvmpipe", 2);
  EXPECT_EQ(app.qualityLevel, 0) << "first run on a software renderer";
  app.qualityLevel = 2;  // the player presses High
  render::keepQuality(app, store);
  AppState nextRun;
  render::restoreQuality(nextRun, store, "llvmpipe", 2);
  EXPECT_EQ(nextRun.qualityLevel, 2);
}

}  // namespace
}  // namespace tw
