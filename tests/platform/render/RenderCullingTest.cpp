// What the camera cannot see is left out of the frame: outside the view, wholly in the fog (lit surfaces only:
// unlit ones show through fog), or switched off.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "tests/platform/render/GlTestContext.h"

namespace tw {
namespace {

class RenderCullingTest : public render_test::GlTest {};

TEST_F(RenderCullingTest, OnlyWhatTheCameraCanSeeIsDrawn) {
  SceneObject* eye = engine->createObject("Eye");
  auto* cam = eye->addComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor, cam->clearColor = {0, 0, 0, 1};
  render::Environment& env = render::environment();
  env.fog = true, env.fogMode = FogMode::Linear, env.fogStartDistance = 10, env.fogEndDistance = 50;
  env.fogColor = {0, 0, 1, 1};
  struct Case {
    const char* what;
    Vec3 position;
    bool unlit, active;
    bool drawn;
  };
  // Boxes 6 units on a side: a bounding radius of 5.2.
  const Case cases[] = {
      {"in view, inside the fog's end", {0, 0, 30}, false, true, true},
      {"lit, wholly past the fog's end", {0, 0, 80}, false, true, false},
      {"lit, reaching back over the fog's end", {0, 0, 55}, false, true, true},
      {"unlit past the fog's end: fog does not hide it", {0, 0, 80}, true, true, true},
      {"behind the camera", {0, 0, -10}, false, true, false},
      {"switched off", {0, 0, 20}, false, false, false},
  };
  for (const Case& c : cases) {
    SceneObject* box = engine->createObject("Box");
    box->setPosition(c.position);
    box->setLocalScale({6, 6, 6});
    box->addComponent<MeshRenderer>()->ownMaterial().unlit = c.unlit;
    box->SetActive(c.active);
    engine->frame(1.0 / 60);
    EXPECT_EQ(render::RenderSystem::get().lastFrame().meshesDrawn, c.drawn ? 1 : 0) << c.what;
    if (c.drawn) {
      EXPECT_FALSE(readScreen().at(windowWidth / 2, windowHeight / 2).near({0, 0, 0})) << c.what;
    }
    engine->destroy(box);
    engine->frame(1.0 / 60);
  }
}

}  // namespace
}  // namespace tw
