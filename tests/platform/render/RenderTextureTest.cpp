// Off-screen textures: their create / release state headless and with GL, and a camera's picture shown through a
// material's main-texture slot in the same frame (target textures are drawn before the screen).
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTexture.h"
#include "tests/platform/render/GlTestContext.h"

namespace tw {
namespace {

TEST(RenderTextureTest, CreateAndReleaseSetIsCreatedWithoutAContext) {
  Engine engine;
  RenderTexture rt(200, 150, 24);
  EXPECT_FALSE(rt.IsCreated());
  EXPECT_TRUE(rt.Create());
  EXPECT_TRUE(rt.IsCreated());
  EXPECT_EQ(rt.colorTexture(), 0u) << "no GL objects without a context";
  rt.Release();
  EXPECT_FALSE(rt.IsCreated());
  rt.Release();  // releasing twice is harmless
  EXPECT_FALSE(rt.IsCreated());
}

TEST(RenderTextureTest, SizeOutsideTheLimitsIsClampedWhenCreated) {
  Engine engine;
  RenderTexture rt(0, 9000, 24);
  EXPECT_TRUE(rt.Create());
  EXPECT_EQ(rt.width, 1);
  EXPECT_EQ(rt.height, 8192);
}

class RenderTextureGlTest : public render_test::GlTest {};

TEST_F(RenderTextureGlTest, CreatedTextureHasGlStorageUntilReleased) {
  RenderTexture rt(40, 30, 24);
  EXPECT_EQ(rt.colorTexture(), 0u) << "not created yet";
  ASSERT_TRUE(rt.Create());
  EXPECT_NE(rt.colorTexture(), 0u);
  EXPECT_NE(rt.framebuffer(), 0u);
  rt.Release();
  EXPECT_EQ(rt.colorTexture(), 0u);
}

TEST_F(RenderTextureGlTest, ScreenShowsWhatATargetCameraDrewInTheSameFrame) {
  // A camera looks down at a red box and draws into a texture; a quad in front of the screen camera shows that
  // texture. The screen camera has the lower depth, so only the target-first order gets red on screen at once.
  auto rt = std::make_shared<RenderTexture>(32, 32, 24);
  SceneObject* box = engine->createObject("Box");
  box->setPosition({100, 0, 0});
  box->setLocalScale({20, 1, 20});
  box->setLayer(3);
  Material& red = box->addComponent<MeshRenderer>()->ownMaterial();
  red.color = {1, 0, 0, 1};
  red.unlit = true;
  SceneObject* mapEye = engine->createObject("MapEye");
  mapEye->setPosition({100, 5, 0});
  mapEye->setEulerAngles({90, 0, 0});
  auto* map = mapEye->addComponent<Camera>();
  map->orthographic = true, map->orthographicSize = 4, map->cullingMask = 1 << 3, map->depth = 5;
  map->clearFlags = CameraClearFlags::SolidColor, map->clearColor = {0, 0, 0, 1};
  map->targetTexture = rt;

  SceneObject* quad = engine->createObject("Screen quad");
  quad->setPosition({0, 0, 2});
  quad->setLocalScale({4, 4, 1});
  auto* shown = quad->addComponent<MeshRenderer>();
  shown->mesh = "quad";
  Material& m = shown->ownMaterial();
  m.unlit = true;
  m.mainTexture = rt;
  SceneObject* eye = engine->createObject("Eye");
  auto* cam = eye->addComponent<Camera>();
  cam->cullingMask = 1, cam->depth = -5;
  cam->clearFlags = CameraClearFlags::SolidColor, cam->clearColor = {0, 0, 1, 1};

  engine->frame(1.0 / 60);
  render_test::Rgba centre = readScreen().at(32, 32);
  EXPECT_TRUE(centre.near({1, 0, 0})) << "screen centre " << centre;
  EXPECT_TRUE(rt->IsCreated()) << "a camera's target is created on first use";
}

}  // namespace
}  // namespace tw
