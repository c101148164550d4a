// An orthographic top-down camera renders the fixture scene into its off-screen texture; each object shows at the
// pixel the map's camera conventions give: px = W/2 + dot(P - C, r) * H / (2 * size), py likewise with u,
// pixel (0, 0) at the bottom left. Layers outside the culling mask and objects beyond the far clip stay out.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "tests/platform/render/GlTestContext.h"

namespace tw::render_test {
namespace {

struct MapCase {
  const char* what;
  Vec3 world;
  Color color;
};

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kYellow{1, 1, 0}, kCyan{0, 1, 1}, kWhite{1, 1, 1},
    kBackground{0, 0, 0};

struct MapCamera {
  Vec3 position, right, up;
  float size;
  int width, height;
  // The conventions' formula, independent of the renderer's matrices.
  Vec2 pixel(Vec3 p) const {
    float k = float(height) / (2 * size);
    return {float(width) / 2 + dot(p - position, right) * k, float(height) / 2 + dot(p - position, up) * k};
  }
};

class MinimapTextureTest : public GlTest {
 protected:
  Picture renderFixture(const char* camera) {
    loadFixture("render_minimap.json");
    engine->frame(1.0 / 60);
    SceneObject* o = engine->findByName(camera);
    if (!o || !o->getComponent<Camera>() || !o->getComponent<Camera>()->targetTexture) return {};
    return read(*o->getComponent<Camera>()->targetTexture);
  }

  void expectAll(const Picture& pic, const MapCamera& cam, const std::vector<MapCase>& cases) {
    for (const MapCase& c : cases) {
      Vec2 px = cam.pixel(c.world);
      Rgba got = pic.at(int(px.x), int(px.y));
      EXPECT_TRUE(got.near(c.color)) << c.what << ": pixel (" << px.x << ", " << px.y << ") is " << got;
    }
  }
};

TEST_F(MinimapTextureTest, NorthUpCameraDrawsEachObjectAtItsMapPixel) {
  Picture pic = renderFixture("MapCamera");
  ASSERT_EQ(pic.width, 200);
  ASSERT_EQ(pic.height, 150);
  // Euler (90, 0, 0): straight down, +x to the right, +z (north) at the top; 15 units half-height.
  MapCamera cam{{10, 7.5f, 20}, {1, 0, 0}, {0, 0, 1}, 15, 200, 150};
  expectAll(pic, cam,
            {{"red, 6 units east", {16, 0, 20}, kRed},
             {"green, 10 units north", {10, 0, 30}, kGreen},
             {"blue, 12 west and 8 south", {-2, 0, 12}, kBlue},
             {"yellow, 17 east, beyond the half-height but inside the wider picture", {27, 0, 20}, kYellow},
             {"a model's body", {4, 0, 26}, kCyan},
             {"the model's child, 2 units north of it", {4, 0.5f, 28}, kWhite},
             {"the empty centre under the camera", {10, 0, 20}, kBackground},
             {"an object on a layer the camera does not draw", {14, 0, 14}, kBackground},
             {"an object beyond the far clip", {15, -40, 10}, kBackground}});
}

TEST_F(MinimapTextureTest, OneWorldUnitCoversHeightOverTwiceSizePixels) {
  Picture pic = renderFixture("MapCamera");
  ASSERT_EQ(pic.height, 150);
  // The red box spans x 15..17 world units: pixels 125..135 at 5 pixels a unit, on row 75.
  for (int x : {126, 130, 134}) EXPECT_TRUE(pic.at(x, 75).near(kRed)) << "x " << x << ": " << pic.at(x, 75);
  for (int x : {122, 138}) EXPECT_TRUE(pic.at(x, 75).near(kBackground)) << "x " << x << ": " << pic.at(x, 75);
  // The green box spans z 29..31: rows 120..130 in column 100.
  for (int y : {121, 129}) EXPECT_TRUE(pic.at(100, y).near(kGreen)) << "y " << y << ": " << pic.at(100, y);
  for (int y : {117, 133}) EXPECT_TRUE(pic.at(100, y).near(kBackground)) << "y " << y << ": " << pic.at(100, y);
}

TEST_F(MinimapTextureTest, CameraTurnedWithItsTargetPutsTheHeadingAtTheTop) {
  Picture pic = renderFixture("HeadingCamera");
  ASSERT_EQ(pic.width, 200);
  // Heading h = 90: r = (cos h, 0, -sin h), u = (sin h, 0, cos h); what lies east of the target is drawn above it.
  MapCamera cam{{10, 7.5f, 20}, {0, 0, -1}, {1, 0, 0}, 15, 200, 150};
  expectAll(pic, cam,
            {{"red, 6 east, straight above the centre", {16, 0, 20}, kRed},
             {"green, 10 north, to the left", {10, 0, 30}, kGreen},
             {"blue, 12 west and 8 south", {-2, 0, 12}, kBlue},
             {"the empty centre", {10, 0, 20}, kBackground}});
  Vec2 red = cam.pixel({16, 0, 20});
  EXPECT_FLOAT_EQ(red.x, 100);
  EXPECT_FLOAT_EQ(red.y, 105);
}

// The same picture from an OpenGL ES 3.0 context: the renderer keeps to what phones have.
class MinimapTextureEsTest : public MinimapTextureTest {
 protected:
  void SetUp() override {
    openGlEs = true;
    MinimapTextureTest::SetUp();
    if (gl && !gl->isEs()) GTEST_SKIP() << "no OpenGL ES 3.0 context here";
  }
};

TEST_F(MinimapTextureEsTest, OpenGlEsContextDrawsTheSameMap) {
  Picture pic = renderFixture("MapCamera");
  ASSERT_EQ(pic.width, 200);
  MapCamera cam{{10, 7.5f, 20}, {1, 0, 0}, {0, 0, 1}, 15, 200, 150};
  expectAll(pic, cam,
            {{"red", {16, 0, 20}, kRed}, {"green", {10, 0, 30}, kGreen}, {"blue", {-2, 0, 12}, kBlue},
             {"the model's child", {4, 0.5f, 28}, kWhite}, {"the empty centre", {10, 0, 20}, kBackground}});
}

}  // namespace
}  // namespace tw::render_test
