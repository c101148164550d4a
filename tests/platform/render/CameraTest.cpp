// Camera maths without a GL context: where a camera draws a world point, and which camera is the main one.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"

namespace tw {
namespace {

// Makes a camera that draws into a texture of its own, so the pixel results depend on the width
// and height given here and not on the window. The size is half the picture's height in world
// units: 15 over 150 pixels gives 150 / 30 = 5 pixels a unit.
Camera* mapCamera(Engine& engine, Vec3 position, Vec3 euler, int width, int height, float size) {
  SceneObject* o = engine.createObject("MapCamera");
  o->setPosition(position);
  o->setEulerAngles(euler);
  auto* cam = o->addComponent<Camera>();
  cam->orthographic = true;
  cam->orthographicSize = size;
  cam->targetTexture = std::make_shared<RenderTexture>(width, height, 24);
  return cam;
}

struct PointCase {
  const char* what;
  Vec3 euler;
  Vec3 world;
  Vec2 pixel;
};

TEST(CameraTest, OrthographicTopDownCameraMapsWorldPointsToTexturePixels) {
  Engine engine;
  // Camera at (10, 7.5, 20) over a 200 x 150 texture with half-height 15: 5 pixels per unit, centre (100, 75).
  const PointCase cases[] = {
      {"under the camera", {90, 0, 0}, {10, 0, 20}, {100, 75}},
      {"east is right", {90, 0, 0}, {16, 0, 20}, {130, 75}},
      {"north is up", {90, 0, 0}, {10, 0, 30}, {100, 125}},
      {"the bottom edge is 15 units south", {90, 0, 0}, {10, 0, 5}, {100, 0}},
      {"height does not move a point", {90, 0, 0}, {16, -5, 20}, {130, 75}},
      {"heading 90: east is up", {90, 90, 0}, {15, 0, 20}, {100, 100}},
      {"heading 90: north is left", {90, 90, 0}, {10, 0, 30}, {50, 75}},
      {"heading 180: south is up", {90, 180, 0}, {10, 0, 10}, {100, 125}},
  };
  for (const PointCase& c : cases) {
    // Each case gets a new camera, removed at the end of the loop body. For heading 90, a point 5
    // units east lands 5 x 5 = 25 pixels above the centre row 75, at 100.
    Camera* cam = mapCamera(engine, {10, 7.5f, 20}, c.euler, 200, 150, 15);
    Vec3 p = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(p.x, c.pixel.x, 1e-3) << c.what;
    EXPECT_NEAR(p.y, c.pixel.y, 1e-3) << c.what;
    // The camera looks straight down from y = 7.5, so depth is the height difference: a point at y
    // = -5 is 12.5 away.
    EXPECT_NEAR(p.z, 7.5f - c.world.y, 1e-3) << c.what << ": depth in front of the camera";
    engine.destroyImmediate(&cam->object());
  }
}

TEST(CameraTest, ScreenToWorldPointUndoesWorldToScreenPoint) {
  Engine engine;
  Camera* ortho = mapCamera(engine, {3, 10, -4}, {90, 30, 0}, 320, 200, 12);
  SceneObject* o = engine.createObject("Eye");
  o->setPosition({1, 2, 3});
  o->setEulerAngles({20, 40, 0});
  Camera* perspective = o->addComponent<Camera>();
  for (Camera* cam : {ortho, perspective})
    for (Vec3 world : {Vec3{0, 0, 0}, Vec3{5, -1, 9}, Vec3{-3, 4, 20}}) {
      // The z of the screen point carries the depth, without which a pixel would only fix a line
      // in space. For the perspective eye the origin has a depth of about -2.1, so the round trip
      // is also checked behind the camera.
      Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world));
      EXPECT_NEAR(distance(back, world), 0, 1e-3) << (cam->orthographic ? "orthographic" : "perspective");
    }
}

TEST(CameraTest, PerspectiveCameraPutsItsForwardAxisAtThePictureCentre) {
  Engine engine;
  // This camera has no target texture, so its pixels are measured on the app's screen.
  engine.app().screenWidth = 1280, engine.app().screenHeight = 720;
  SceneObject* o = engine.createObject("Eye");
  o->setPosition({0, 2, -10});
  auto* cam = o->addComponent<Camera>();
  Vec3 centre = cam->WorldToScreenPoint({0, 2, 5});
  EXPECT_NEAR(centre.x, 640, 1e-2);
  EXPECT_NEAR(centre.y, 360, 1e-2);
  EXPECT_NEAR(centre.z, 15, 1e-4);
  // A point at the top edge of a 60-degree view: tan(30) x distance above the axis.
  Vec3 top = cam->WorldToScreenPoint({0, 2 + std::tan(30 * kDegToRad) * 15, 5});
  EXPECT_NEAR(top.y, 720, 1e-2);
}

TEST(CameraTest, MainCameraIsTheEnabledCameraOnAnObjectTaggedMainCamera) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  SceneObject* untagged = engine.createObject("Other");
  untagged->addComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr);
  SceneObject* tagged = engine.createObject("Main");
  tagged->setTag("MainCamera");
  Camera* cam = tagged->addComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Enabled again first, so that the inactive object alone accounts for the null that follows.
  cam->SetEnabled(true);
  tagged->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace tw
