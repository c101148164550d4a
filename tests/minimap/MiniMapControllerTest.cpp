/*
 * Checks the minimap controller: its render texture, camera, mask, panel and look, and the list of
 * registered icons. Tests build a fixture, change the layout or settings, call enable() and then
 * step frames. The texture is built at enabling and again when the screen size changes, while
 * camera pose, panel size and opacity are renewed as frames pass. When the mask, camera or player
 * is lacking, the controller must say so once and leave the map undrawn. The last two tests cover
 * the component that registers its own object.
 */
#include "minimap/MiniMapController.h"

#include <gtest/gtest.h>

#include "tests/minimap/MiniMapFixture.h"

namespace tw::test {
namespace {

constexpr float kTol = 1e-3f;

// The texture is built before the first frame, while the panel still has its own size, so 200.6 by
// 150.2 becomes 200 by 150. Later resizing of the panel alone must not replace it.
TEST(MiniMapController, TextureTakesThePanelsSizeTruncatedUntilTheScreenChanges) {
  MiniMapFixture f(MapLayout::sized({300, 300}, {200.6f, 150.2f}));
  f.enable();
  RenderTextureRef first = f.controller->renderTex;  // held, to look at it after it is replaced
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width, 200);
  EXPECT_EQ(first->height, 150);
  EXPECT_EQ(first->depth, 24);
  EXPECT_TRUE(first->IsCreated());
  EXPECT_EQ(f.camera->targetTexture, first);
  EXPECT_EQ(f.controller->mapMaterial->mainTexture, first);

  // The panel follows the mask from the first frame step on, but the texture stays as built.
  for (int i = 0; i < 3; ++i) f.engine.frame(kStep);
  EXPECT_EQ(f.controller->renderTex, first);
  EXPECT_NEAR(MiniMapFixture::rect(f.panel).size().x, 300, kTol);

  // A rotation rebuilds once, at the panel's size by then.
  f.engine.app().screenWidth = 1080, f.engine.app().screenHeight = 1920;
  f.engine.frame(kStep);
  RenderTexture* rebuilt = f.controller->texture();
  EXPECT_NE(rebuilt, first.get());
  // The replaced texture is released even though this test still holds a reference to it.
  EXPECT_FALSE(first->IsCreated());
  EXPECT_EQ(rebuilt->width, 300);
  EXPECT_EQ(rebuilt->height, 300);
  EXPECT_EQ(f.camera->targetTexture.get(), rebuilt);
  f.engine.frame(kStep);
  // The screen has not changed again, so the second frame must keep the rebuilt texture.
  EXPECT_EQ(f.controller->texture(), rebuilt);
}

TEST(MiniMapController, MaskSizeRoundsHalvesToEvenAndThePanelFollowsIt) {
  struct Case {
    Vec2 mask, rounded;
  };
  // Halves go to the even neighbour: 200.5 drops to 200 while 201.5 rises to 202. The third mask
  // has no halves and rounds as usual.
  for (Case c : {Case{{200.5f, 150.5f}, {200, 150}}, Case{{201.5f, 151.5f}, {202, 152}}, Case{{99.4f, 99.6f}, {99, 100}}}) {
    MiniMapFixture f(MapLayout::sized(c.mask, {50, 50}));
    // An offset panel, so the check below fails unless the controller moves it onto the mask.
    MiniMapFixture::rect(f.panel).anchoredPosition = {30, 40};
    f.enable();
    f.engine.frame(kStep);
    RectTransform& mask = MiniMapFixture::rect(f.mask);
    RectTransform& panel = MiniMapFixture::rect(f.panel);
    EXPECT_NEAR(mask.sizeDelta.x, c.rounded.x, kTol) << c.mask.x;
    EXPECT_NEAR(mask.sizeDelta.y, c.rounded.y, kTol) << c.mask.y;
    EXPECT_NEAR(panel.size().x, c.rounded.x, kTol);
    EXPECT_NEAR(panel.size().y, c.rounded.y, kTol);
    // Compared in canvas space, because anchored positions depend on each element's own parent and
    // anchors.
    Vec2 a = mask.pivotInCanvas(), b = panel.pivotInCanvas();
    EXPECT_NEAR(a.x, b.x, kTol);
    EXPECT_NEAR(a.y, b.y, kTol);
  }
}

TEST(MiniMapController, CameraStandsOverTheTargetLookingDownNorthUp) {
  MiniMapFixture f;
  f.player->setPosition({10, 0, 20});
  f.enable();
  f.engine.frame(kStep);
  SceneObject& cam = f.camera->object();
  EXPECT_EQ(f.controller->target.get(), f.player);
  EXPECT_NEAR(distance(cam.position(), {10, 7.5f, 20}), 0, kTol);
  EXPECT_TRUE(sameRotation(cam.rotation(), Quat::euler(90, 0, 0)));
  EXPECT_TRUE(f.camera->orthographic);
  EXPECT_FLOAT_EQ(f.camera->orthographicSize, 15);
  EXPECT_FLOAT_EQ(f.camera->farClip, 1000);
  // 15 units north of the target is the top edge, 15 south the bottom, east to the right.
  EXPECT_NEAR(f.camera->WorldToScreenPoint({10, 0, 35}).y, 150, kTol);
  EXPECT_NEAR(f.camera->WorldToScreenPoint({10, 0, 5}).y, 0, kTol);
  // Two units east at 5 pixels a unit is 85, to the right of the centre at 75.
  EXPECT_GT(f.camera->WorldToScreenPoint({12, 0, 20}).x, 75);
}

TEST(MiniMapController, AtTheLowestQualityTheMapIsRedrawnEverySecondFrameFromAHeldPose) {
  MiniMapFixture f;
  f.engine.app().qualityLevel = 0;
  f.enable();
  SceneObject& cam = f.camera->object();
  // A new texture is drawn at once; then the camera rests a frame, holding the pose its picture shows.
  for (int frame = 0; frame < 4; ++frame) {
    f.player->setPosition({float(frame), 0, 0});
    f.engine.frame(kStep);
    // Frames 0 and 2 draw. Frames 1 and 3 rest, with the camera still at x 0 and x 2 although the
    // player has moved on.
    bool draws = frame % 2 == 0;
    EXPECT_EQ(f.camera->enabled(), draws) << frame;
    EXPECT_NEAR(cam.position().x, draws ? float(frame) : float(frame - 1), kTol) << frame;
  }
  // At a higher level it draws every frame, following at once.
  f.engine.app().qualityLevel = 1;
  // Frame 5 would be a resting one at the lowest level; here it draws and follows as well.
  for (int frame = 4; frame < 6; ++frame) {
    f.player->setPosition({float(frame), 0, 0});
    f.engine.frame(kStep);
    EXPECT_TRUE(f.camera->enabled()) << frame;
    EXPECT_NEAR(cam.position().x, float(frame), kTol) << frame;
  }
}

TEST(MiniMapController, TurningWithTheTargetPutsItsHeadingAtTheTop) {
  MiniMapFixture f;
  f.player->setPosition({10, 0, 20});
  f.player->setEulerAngles({0, 90, 0});
  f.enable();
  f.engine.frame(kStep);
  Vec3 east = f.camera->WorldToScreenPoint({15, 0, 20});
  // The player faces east, so a point to the east has no sideways offset on the map.
  EXPECT_NEAR(east.x, 75, kTol);
  EXPECT_NEAR(east.y, 75 + 25, kTol);  // 5 units at 5 pixels a unit, straight above the centre
}

TEST(MiniMapController, OpacityReplacesAlphaEveryFrameKeepingTheColoursFoundAtEnabling) {
  MiniMapFixture f;
  f.controller->miniMapOpacity = 0.5f;
  f.enable();
  f.engine.frame(kStep);
  Image* border = f.border->getComponent<Image>();
  // The first pass checks the result of enabling. It then overwrites both colours, and the second
  // pass shows that alpha, red and blue have come back from the remembered colours, not from what
  // was written in between.
  for (int i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(border->color.a, 0.5f);
    EXPECT_FLOAT_EQ(f.panelImage->color.a, 0.5f);
    EXPECT_FLOAT_EQ(border->color.r, 0.2f);
    EXPECT_FLOAT_EQ(f.panelImage->color.b, 0.8f);
    border->color = {1, 1, 1, 1};
    f.panelImage->color = {0, 0, 0, 0.1f};
    f.engine.frame(kStep);
  }
}

TEST(MiniMapController, LookAppliesPicturesScaleAndBackgroundFlag) {
  MiniMapFixture f;
  f.controller->miniMapMask = "map_mask.png";
  f.controller->miniMapBorder = "map_border.png";
  f.controller->miniMapScale = {1.5f, 1.5f, 1};
  f.controller->showBackground = true;
  f.enable();
  // The flag works in reverse on the panel's image: showBackground switches the image off. It
  // takes effect at enabling, before any frame.
  EXPECT_FALSE(f.panelImage->enabled());
  f.engine.frame(kStep);
  EXPECT_EQ(f.mask->getComponent<Image>()->sprite, "map_mask.png");
  EXPECT_EQ(f.border->getComponent<Image>()->sprite, "map_border.png");
  EXPECT_FLOAT_EQ(f.border->localScale().x, 1.5f);
  // Changing the flag on a running map is picked up by the next frame.
  f.controller->showBackground = false;
  f.engine.frame(kStep);
  EXPECT_TRUE(f.panelImage->enabled());
}

TEST(MiniMapController, DisablingAndDestroyingReleaseTheTexture) {
  MiniMapFixture f;
  f.enable();
  RenderTextureRef first = f.controller->renderTex;
  f.controller->SetEnabled(false);
  // The reference keeps the texture object alive, so its released state can still be asked for.
  EXPECT_FALSE(first->IsCreated());
  EXPECT_FALSE(f.camera->enabled());
  f.controller->SetEnabled(true);
  // Enabling again builds a new texture; the released one is not brought back.
  ASSERT_NE(f.controller->renderTex, first);
  EXPECT_TRUE(f.controller->texture()->IsCreated());
  // The camera is checked after a frame, while the texture is there as soon as the map is enabled.
  f.engine.frame(kStep);
  EXPECT_TRUE(f.camera->enabled());
  RenderTextureRef kept = f.controller->renderTex;
  f.engine.destroyImmediate(f.hud);
  // Destroying the whole HUD, without disabling the controller first, must release the texture
  // too.
  EXPECT_FALSE(kept->IsCreated());
}

TEST(MiniMapController, MissingInterfaceIsReportedOnceAndDrawsNothing) {
  // The three flags of lacking leave out, in order, the mask, the camera and the player, as this
  // test and the next two show.
  MiniMapFixture f(MapLayout::lacking(true, false, false));
  f.enable();
  // Several frames, to show that the message is not repeated while the mask stays missing.
  for (int i = 0; i < 3; ++i) f.engine.frame(kStep);
  EXPECT_EQ(logCount("no active masking element"), 1);
  EXPECT_EQ(f.controller->texture(), nullptr);
  EXPECT_FALSE(f.camera->enabled());
  SceneObject* o = f.engine.createObject("Lost");
  o->addComponent<MiniMapComponent>();
  f.engine.frame(kStep);
  // An owner that appears while the map cannot draw must not leave an icon on the panel.
  EXPECT_EQ(f.panel->childCount(), 0u);  // no icon
}

TEST(MiniMapController, MissingCameraIsReportedOnce) {
  MiniMapFixture f(MapLayout::lacking(false, true, false));
  f.enable();
  for (int i = 0; i < 3; ++i) f.engine.frame(kStep);
  EXPECT_EQ(logCount("no map camera"), 1);
  // Without a camera to draw into it, no texture is built.
  EXPECT_EQ(f.controller->texture(), nullptr);
}

TEST(MiniMapController, WithoutAPlayerTheMapWaitsThenFollowsTheOneThatAppears) {
  MiniMapFixture f(MapLayout::lacking(false, false, true));
  f.enable();
  for (int i = 0; i < 3; ++i) f.engine.frame(kStep);
  // The search goes on in later frames, but the complaint is logged once.
  EXPECT_EQ(logCount("no object carries PlayerControls"), 1);
  // Without a target the camera stays off, so no picture of an arbitrary place is drawn.
  EXPECT_FALSE(f.camera->enabled());
  SceneObject* late = f.engine.createObject("LatePlayer");
  late->addComponent<PlayerControls>();
  late->setPosition({3, 0, 4});
  f.engine.frame(kStep);  // found: the step ends there
  f.engine.frame(kStep);
  EXPECT_EQ(f.controller->target.get(), late);
  EXPECT_TRUE(f.camera->enabled());
  EXPECT_NEAR(distance(f.camera->object().position(), {3, 7.5f, 4}), 0, kTol);
}

// A second registration returns null and is logged, yet it still adds an icon to the panel. The
// list keeps the first icon for the owner, while both go on following it.
TEST(MiniMapController, RegisteringAnOwnerTwiceKeepsTheSecondIconWorkingButUnlisted) {
  MiniMapFixture f;
  f.enable();
  f.engine.frame(kStep);
  SceneObject* stop = f.engine.createObject("Stop");
  stop->setPosition({0, 0, 10});
  MiniMapEntity e;
  e.size = {20, 20};
  e.upAxis = {0, 1, 0};
  MapObject* first = f.controller->RegisterMapObject(stop, e);
  ASSERT_NE(first, nullptr);
  MapObject* second = f.controller->RegisterMapObject(stop, e);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(f.controller->iconOf(stop), &first->object());
  EXPECT_EQ(logCount("is registered already"), 1);
  // The second call returned no pointer, so the panel's children are the way to reach both icons.
  std::vector<MapObject*> icons;
  for (SceneObject* c : f.panel->children())
    if (auto* m = c->getComponent<MapObject>()) icons.push_back(m);
  ASSERT_EQ(icons.size(), 2u);
  // Moved after registration, so matching offsets prove that both icons are still being updated:
  // 12 units at 5 a unit is 60.
  stop->setPosition({0, 0, 12});
  f.engine.frame(kStep);
  f.engine.frame(kStep);
  for (MapObject* m : icons) EXPECT_NEAR(MiniMapFixture::rect(&m->object()).anchoredPosition.y, 60, kTol);
}

TEST(MiniMapController, UnregisterDestroysTheListedIconAndTheBehaviour) {
  MiniMapFixture f;
  f.enable();
  SceneObject* stop = f.engine.createObject("Stop");
  MiniMapEntity e;
  MapObject* m = f.controller->RegisterMapObject(stop, e);
  ASSERT_NE(m, nullptr);
  SceneObject* icon = &m->object();
  // Keeps track of the icon after its destruction, when the raw pointer may no longer be used.
  ObjectRef iconRef(icon);
  f.controller->UnregisterMapObject(m, stop);
  // The icon is looked for after a frame, which gives its destruction time to take effect.
  f.engine.frame(kStep);
  EXPECT_FALSE(iconRef.get());
  EXPECT_EQ(f.controller->iconOf(stop), nullptr);
}

TEST(MiniMapComponent, RegistersItsObjectWithItsSettings) {
  MiniMapFixture f;
  f.enable();
  f.engine.frame(kStep);
  SceneObject* o = f.engine.createObject("Stop");
  auto* c = o->addComponent<MiniMapComponent>();
  // Set after the component is added but before the next frame, which is when the component
  // registers and reads its settings.
  c->icon = "icon_stop.png";
  c->size = {30, 40};
  f.engine.frame(kStep);
  MapObject* m = c->mapObject();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->object().name(), "MapIcon");
  EXPECT_EQ(m->object().parent(), f.panel);
  EXPECT_EQ(m->object().getComponent<Image>()->sprite, "icon_stop.png");
  EXPECT_EQ(MiniMapFixture::rect(&m->object()).sizeDelta, (Vec2{30, 40}));
  // The controller's list and the component must name the same icon.
  EXPECT_EQ(f.controller->iconOf(o), &m->object());
}

TEST(MiniMapComponent, WithoutAnActiveCanvasMiniMapItIsReportedOnceAndRegistersNothing) {
  MiniMapFixture f;  // the HUD stays inactive
  SceneObject* o = f.engine.createObject("Stop");
  auto* c = o->addComponent<MiniMapComponent>();
  // The component keeps running without a map for three frames and must not repeat its message.
  for (int i = 0; i < 3; ++i) f.engine.frame(kStep);
  EXPECT_EQ(c->mapObject(), nullptr);
  EXPECT_EQ(logCount("MiniMapComponent: no active object named \"CanvasMiniMap\""), 1);
  EXPECT_EQ(f.engine.findByName("MapIcon", true), nullptr);
}

}  // namespace
}  // namespace tw::test
