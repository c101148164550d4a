// The scene's lighting environment: set by a RenderSettings component, swapped by behaviours at run time, reset
// when a scene unloads; and the sky it names, as sky-clearing cameras show it.
#include <gtest/gtest.h>

#include "platform/core/SceneFile.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "tests/platform/render/GlTestContext.h"

namespace tw {
namespace {

TEST(EnvironmentTest, RenderSettingsComponentSetsTheEnvironmentAndASceneSwitchResetsIt) {
  Engine engine;
  SceneObject* o = engine.createObject("Settings");
  auto* settings = o->addComponent<RenderSettings>();  // entered at once with the defaults
  settings->ambientColor = {0.4905f, 0.4905f, 0.4905f, 1};
  settings->fog = true;
  // Null differs from the default sky, so the check after the unload can tell that the sky was put
  // back.
  settings->skybox = nullptr;
  // The component has already applied its defaults, so the fields changed since then reach the
  // environment only when it is enabled anew.
  settings->SetEnabled(false);
  settings->SetEnabled(true);
  // A reference to the shared environment, so the checks after the unload read its new state
  // without fetching it again.
  render::Environment& env = render::environment();
  EXPECT_EQ(env.ambientColor, (Color{0.4905f, 0.4905f, 0.4905f, 1}));
  EXPECT_TRUE(env.fog);
  EXPECT_EQ(env.skybox, nullptr);

  render::RenderSystem::get().sceneWillUnload();
  EXPECT_EQ(env.ambientColor, render::Environment{}.ambientColor);
  EXPECT_FALSE(env.fog);
  EXPECT_NE(env.skybox, nullptr) << "the default gradient sky is back";
}

TEST(EnvironmentTest, SkyboxFieldTakesAnInlineSkyOrNoneAndNamesAMissingAssetWithItsPlace) {
  Engine engine;
  json scene = json::parse(R"({"name": "sky", "objects": [
    {"name": "A", "components": [{"type": "RenderSettings", "skybox": {"texture": "sky_night.png", "exposure": 0.5}}]},
    {"name": "B", "components": [{"type": "RenderSettings", "skybox": null}]}]})");
  BuildResult built = buildScene(scene, "sky.json");
  // The failure message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(built.errors.empty()) << built.errors.front();
  ASSERT_EQ(built.roots.size(), 2u);
  auto* a = engine.object(built.roots[0])->getComponent<RenderSettings>();
  auto* b = engine.object(built.roots[1])->getComponent<RenderSettings>();
  ASSERT_NE(a->skybox, nullptr);
  EXPECT_EQ(a->skybox->texture, "sky_night.png");
  EXPECT_FLOAT_EQ(a->skybox->exposure, 0.5f);
  EXPECT_EQ(b->skybox, nullptr);
  for (ObjectId id : built.roots) engine.discardDetached(id);

  json missing = json::parse(R"({"name": "sky", "objects": [
    {"name": "A", "components": [{"type": "RenderSettings", "skybox": "NoSuchSky"}]}]})");
  BuildResult broken = buildScene(missing, "sky.json");
  ASSERT_EQ(broken.errors.size(), 1u);
  // The place is the file name followed by a path into the JSON: first object, first component,
  // skybox field.
  EXPECT_NE(broken.errors[0].find("sky.json:/objects/0/components/0/skybox"), std::string::npos) << broken.errors[0];
  EXPECT_NE(broken.errors[0].find("NoSuchSky"), std::string::npos) << broken.errors[0];
}

class SkyTest : public render_test::GlTest {
 protected:
  // A camera looking at the horizon, clearing to the sky.
  render_test::Rgba horizon() {
    // The frame has to be drawn before the read, since it is what puts the current sky into the
    // back buffer. The centre pixel, (32, 32) in a 64 x 64 window, looks along the camera's
    // forward axis.
    engine->frame(1.0 / 60);
    return readScreen().at(windowWidth / 2, windowHeight / 2);
  }
};

TEST_F(SkyTest, CameraShowsTheCurrentSkyAndABehaviourCanSwapIt) {
  SceneObject* eye = engine->createObject("Eye");
  Camera* cam = eye->addComponent<Camera>();
  // Magenta is far from both skies, so it can only match once no sky is drawn.
  cam->clearColor = {1, 0, 1, 1};
  auto day = std::make_shared<SkyMaterial>();
  day->horizonColor = {0.8f, 0.9f, 1, 1};
  auto night = std::make_shared<SkyMaterial>();
  night->horizonColor = {0.1f, 0.1f, 0.3f, 1};

  render::environment().skybox = day;
  // The tolerance is in steps of 255: the day's red of 0.8 is 204, so 198 to 210 passes.
  EXPECT_TRUE(horizon().near(day->horizonColor, 6)) << horizon();
  render::environment().skybox = night;
  EXPECT_TRUE(horizon().near(night->horizonColor, 6)) << horizon();
  render::environment().skybox = nullptr;
  EXPECT_TRUE(horizon().near(cam->clearColor)) << "no sky: the camera's clear colour, " << horizon();
}

TEST_F(SkyTest, PictureSkyRunsFromItsBottomRowAtTheHorizonToItsTopRowOverhead) {
  SceneObject* eye = engine->createObject("Eye");
  eye->addComponent<Camera>();
  auto sky = std::make_shared<SkyMaterial>();
  sky->texture = "sky_day.png";  // a vertical gradient: (184, 220, 246) at the bottom, (38, 96, 196) at the top
  render::environment().skybox = sky;
  render_test::Rgba atHorizon = horizon();
  EXPECT_NEAR(atHorizon.b, 246, 8) << atHorizon;
  EXPECT_NEAR(atHorizon.r, 184, 10) << atHorizon;
  // Negative pitch turns the camera up, so the same centre pixel now shows the top of the sky
  // picture instead of its bottom row.
  eye->setEulerAngles({-89, 0, 0});  // looking straight up
  render_test::Rgba overhead = horizon();
  EXPECT_NEAR(overhead.r, 38, 10) << overhead;
  EXPECT_NEAR(overhead.b, 196, 10) << overhead;
}

}  // namespace
}  // namespace tw
