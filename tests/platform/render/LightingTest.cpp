// Lights, ambient colour and shadows as they show in the picture: a lit white surface is ambient + the
// directional light's colour x intensity x the cosine of its angle, at every quality level; fog mixes in its colour
// by distance; shadows darken what lies behind a caster.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "tests/platform/render/GlTestContext.h"

namespace tw {
namespace {

class LightingTest : public render_test::GlTest {
 protected:
  // A camera at the origin looking along +z at a white box's face, 5 units away.
  void SetUp() override {
    GlTest::SetUp();
    if (!engine) return;
    SceneObject* box = engine->createObject("Box");
    box->setPosition({0, 0, 5});
    box->setLocalScale({4, 4, 1});
    box->addComponent<MeshRenderer>();
    SceneObject* eye = engine->createObject("Eye");
    camera = eye->addComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->clearColor = {0, 0, 0, 1};
    SceneObject* sun = engine->createObject("Sun");
    light = sun->addComponent<Light>();
  }
  render_test::Rgba centre() {
    engine->frame(1.0 / 60);
    return readScreen().at(windowWidth / 2, windowHeight / 2);
  }
  Camera* camera = nullptr;
  Light* light = nullptr;
};

struct LightCase {
  const char* what;
  Color ambient;
  Color lightColor;
  float intensity;
  Vec3 lightEuler;  // the light shines along its forward axis
  Color expected;
};

TEST_F(LightingTest, LitSurfaceIsAmbientPlusLightTimesIntensityAndCosine) {
  const LightCase cases[] = {
      {"full light straight on", {0, 0, 0, 1}, {1, 1, 1, 1}, 1, {0, 0, 0}, {1, 1, 1}},
      {"half intensity", {0, 0, 0, 1}, {1, 1, 1, 1}, 0.5f, {0, 0, 0}, {0.5f, 0.5f, 0.5f}},
      {"night look: grey ambient and half intensity", {0.4905f, 0.4905f, 0.4905f, 1}, {1, 1, 1, 1}, 0.5f, {0, 0, 0},
       {0.9905f, 0.9905f, 0.9905f}},
      {"ambient only: the light shines away from the face", {0.3f, 0.2f, 0.1f, 1}, {1, 1, 1, 1}, 1, {0, 180, 0},
       {0.3f, 0.2f, 0.1f}},
      {"light at 60 degrees: half", {0, 0, 0, 1}, {1, 1, 1, 1}, 1, {0, 60, 0}, {0.5f, 0.5f, 0.5f}},
      {"coloured light", {0, 0, 0, 1}, {1, 0.5f, 0, 1}, 1, {0, 0, 0}, {1, 0.5f, 0}},
  };
  // The lowest level works the light out per vertex: on a flat face it is the same.
  for (int level : {2, 0})
    for (const LightCase& c : cases) {
      engine->app().qualityLevel = level;
      render::environment().ambientColor = c.ambient;
      light->color = c.lightColor;
      light->intensity = c.intensity;
      light->object().setEulerAngles(c.lightEuler);
      render_test::Rgba got = centre();
      EXPECT_TRUE(got.near(c.expected, 4)) << "level " << level << ", " << c.what << ": " << got;
    }
}

TEST_F(LightingTest, FogMixesTheLitSurfaceWithTheFogColourByDistance) {
  // Linear fog from 0 to 10 units over the white face 4.5 units away: 45 % fog at its middle. At the lowest
  // level the fog is worked out at the face's corners, 5.3 units away, and blended: 53 % all over the face.
  render::Environment& env = render::environment();
  env.ambientColor = {0, 0, 0, 1};
  env.fog = true, env.fogMode = FogMode::Linear, env.fogStartDistance = 0, env.fogEndDistance = 10;
  env.fogColor = {0, 0, 1, 1};
  struct Case {
    int level;
    float fog;
    int tolerance;
  };
  for (Case c : {Case{2, 0.45f, 4}, Case{1, 0.45f, 4}, Case{0, 0.53f, 4}}) {
    engine->app().qualityLevel = c.level;
    render_test::Rgba got = centre();
    EXPECT_TRUE(got.near({1 - c.fog, 1 - c.fog, 1}, c.tolerance)) << "level " << c.level << ": " << got;
  }
}

TEST_F(LightingTest, EachSurfaceGetsTheLampsWhoseRangeReachesIt) {
  // A small box and a ball in front of the face (two draws), a green lamp by the box and a red lamp by the
  // ball, each out of the other's reach: in one frame each shows its own lamp's colour only.
  light->intensity = 0;
  render::environment().ambientColor = {0, 0, 0, 1};
  struct Side {
    float x;
    const char* mesh;
    Color lamp;
  };
  for (Side side : {Side{-1.2f, "box", {0, 1, 0, 1}}, Side{1.2f, "sphere", {1, 0, 0, 1}}}) {
    SceneObject* thing = engine->createObject(side.mesh);
    thing->setPosition({side.x, 0, 3});
    thing->setLocalScale({1, 1, 0.2f});
    thing->addComponent<MeshRenderer>()->mesh = side.mesh;
    auto* lamp = engine->createObject("Lamp")->addComponent<Light>();
    lamp->type = LightType::Point;
    lamp->range = 1.5f;
    lamp->color = side.lamp;
    lamp->object().setPosition({side.x, 0, 2});
  }
  engine->frame(1.0 / 60);
  render_test::Picture pic = readScreen();
  render_test::Rgba left = pic.at(9, 32), right = pic.at(55, 32);
  EXPECT_TRUE(left.g > 60 && left.r < 3) << "box: " << left;
  EXPECT_TRUE(right.r > 60 && right.g < 3) << "ball: " << right;
}

TEST_F(LightingTest, PointAndSpotLightsReachTheirRangeAndCone) {
  light->intensity = 0;  // only the light under test
  render::environment().ambientColor = {0, 0, 0, 1};
  SceneObject* lamp = engine->createObject("Lamp");
  auto* l = lamp->addComponent<Light>();
  l->range = 4;
  l->spotAngle = 30;
  struct Case {
    const char* what;
    LightType type;
    Vec3 position, euler;
    bool lit;
  };
  // The face is at z = 4.5, facing the camera (-z).
  const Case cases[] = {
      {"point light 1.5 units in front", LightType::Point, {0, 0, 3}, {0, 0, 0}, true},
      {"point light beyond its range", LightType::Point, {0, 0, -1}, {0, 0, 0}, false},
      {"spot light aimed at the face", LightType::Spot, {0, 0, 2.5f}, {0, 0, 0}, true},
      {"spot light aimed away to the side", LightType::Spot, {0, 0, 2.5f}, {0, 90, 0}, false},
  };
  for (int level : {2, 0})
    for (const Case& c : cases) {
      engine->app().qualityLevel = level;
      l->type = c.type;
      lamp->setPosition(c.position);
      lamp->setEulerAngles(c.euler);
      render_test::Rgba got = centre();
      if (c.lit) EXPECT_GT(got.r, 60) << "level " << level << ", " << c.what << ": " << got;
      else EXPECT_LT(got.r, 3) << "level " << level << ", " << c.what << ": " << got;
    }
}

TEST_F(LightingTest, CasterShadowsTheSurfaceBehindItWhenTheQualityLevelHasShadows) {
  // The light comes in 30 degrees off the camera's axis, so a small box 1.5 units in front of the face throws
  // its shadow 0.87 units to the right of the centre; the same spot on the left stays lit.
  light->object().setEulerAngles({0, 30, 0});
  render::environment().ambientColor = {0.2f, 0.2f, 0.2f, 1};
  SceneObject* caster = engine->createObject("Caster");
  caster->setPosition({0, 0, 3});
  caster->setLocalScale({0.5f, 0.5f, 0.5f});
  caster->addComponent<MeshRenderer>();
  // 64 px over 2 x 4.5 x tan 30 units at the face: 12.3 px a unit, so 0.87 units is 10.7 px.
  const int shadowX = 43, litX = 21, row = 32;
  struct QualityCase {
    int level;
    bool shadows;
  };
  for (QualityCase q : {QualityCase{2, true}, QualityCase{1, true}, QualityCase{0, false}}) {
    engine->app().qualityLevel = q.level;
    engine->frame(1.0 / 60);
    render_test::Picture pic = readScreen();
    render_test::Rgba shadowed = pic.at(shadowX, row), lit = pic.at(litX, row);
    EXPECT_TRUE(lit.near({1, 1, 1}, 4)) << "level " << q.level << ": lit side " << lit;
    if (q.shadows) EXPECT_TRUE(shadowed.near({0.2f, 0.2f, 0.2f}, 6)) << "level " << q.level << ": shadow " << shadowed;
    else EXPECT_TRUE(shadowed.near({1, 1, 1}, 4)) << "level " << q.level << ": no shadows, yet " << shadowed;
  }
}

}  // namespace
}  // namespace tw
