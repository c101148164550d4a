#include "minimap/MapObject.h"

#include <gtest/gtest.h>

#include "tests/minimap/MiniMapFixture.h"

namespace tw::test {
namespace {

constexpr float kTol = 2e-3f;

// camSize 15 over a 150-unit panel: 5 layout units per world unit; the player (the map's target) at the origin.
class MapIcons : public ::testing::Test, public MiniMapFixture {
 protected:
  // Starts the map and gives it a frame, so owners made in a test body meet a running map.
  void SetUp() override {
    enable();
    engine.frame(kStep);
  }
  MapObject* icon(const std::string& name, Vec3 at, float heading = 0, bool clamp = true, float clampDist = 100) {
    SceneObject* o = engine.createObject(name);
    o->setPosition(at);
    o->setEulerAngles({0, heading, 0});
    auto* c = o->addComponent<MiniMapComponent>();
    c->clampIconInBorder = clamp;
    c->clampDistance = clampDist;
    c->rotateWithObject = true;
    // The component registers during this frame; before it there is no icon to return.
    engine.frame(kStep);
    return c->mapObject();
  }
  static Vec2 offset(MapObject* m) { return MiniMapFixture::rect(&m->object()).anchoredPosition; }
  static float angle(MapObject* m) { return m->object().localEulerAngles().z; }
};

TEST_F(MapIcons, AnOwnerAtTheTargetSitsAtTheCentrePointingUp) {
  player->setEulerAngles({0, 30, 0});
  engine.frame(kStep);
  MapObject* m = icon("Buddy", {0, 0, 0}, 30);
  ASSERT_NE(m, nullptr);
  EXPECT_NEAR(offset(m).x, 0, kTol);
  EXPECT_NEAR(offset(m).y, 0, kTol);
  // Folds the angle into a range around 0, so that a reading of 359.999 counts as -0.001 and not
  // as a full turn off.
  EXPECT_NEAR(std::fmod(angle(m) + 180, 360) - 180, 0, kTol);
}

TEST_F(MapIcons, NorthUpPlacementAndClampingToTheRoundOutline) {
  // With north up, an owner straight north has x 0 and y five times its distance.
  controller->rotateWithTarget = false;
  struct Case {
    const char* what;
    // World units, while want is in layout units: 20 north is 100, which the outline at 75 cuts
    // short.
    float north;
    bool clamp;
    // A world distance: the last case at 120 exceeds 100 and is therefore not clamped, although
    // clamping is on.
    float clampDist;
    Vec2 want;
  };
  const Case cases[] = {
      {"10 north: inside the map", 10, true, 100, {0, 50}},
      {"20 north: off the map, moved onto the outline", 20, true, 100, {0, 75}},
      {"20 north, clamping off: left outside", 20, false, 100, {0, 100}},
      {"120 north, beyond clampDist: at its true place, hidden by the mask", 120, true, 100, {0, 600}},
  };
  for (const Case& c : cases) {
    MapObject* m = icon(c.what, {0, 0, c.north}, 0, c.clamp, c.clampDist);
    ASSERT_NE(m, nullptr) << c.what;
    EXPECT_NEAR(offset(m).x, c.want.x, kTol) << c.what;
    EXPECT_NEAR(offset(m).y, c.want.y, kTol) << c.what;
  }
}

// The owner's true place is (100, 100), about 141 from the centre. Shortening that line to the
// radius of 75 gives 53.03 on both axes; clamping the axes separately would give (75, 75).
TEST_F(MapIcons, ClampingMovesAlongTheLineTowardsTheCentre) {
  controller->rotateWithTarget = false;
  MapObject* m = icon("NorthEast", {20, 0, 20});
  ASSERT_NE(m, nullptr);
  float r = 75 / std::sqrt(2.0f);
  EXPECT_NEAR(offset(m).x, r, kTol);
  EXPECT_NEAR(offset(m).y, r, kTol);
}

// The icons of one physics step share the panel's layout, the camera's projection and the outline's frame; the next
// step takes them anew, so a map that zooms out, a target that moves and an outline that shrinks are followed at once.
TEST_F(MapIcons, WhatTheIconsOfAStepShareIsTakenAnewEachStep) {
  controller->rotateWithTarget = false;
  MapObject* m = icon("North", {0, 0, 10});
  ASSERT_NE(m, nullptr);
  EXPECT_NEAR(offset(m).y, 50, kTol);
  controller->camSize = 30;  // 2.5 layout units per world unit
  player->setPosition({10, 0, 0});
  engine.frame(kStep);  // the camera moves after the frame's icons...
  engine.frame(kStep);  // ...which follow it at the next step
  EXPECT_NEAR(offset(m).x, -25, kTol);
  EXPECT_NEAR(offset(m).y, 25, kTol);
  MapObject* far = icon("FarNorth", {10, 0, 40});  // 100 layout units north: onto the outline
  ASSERT_NE(far, nullptr);
  EXPECT_NEAR(offset(far).y, 75, kTol);
  shape->setLocalScale({2.0f / 3, 2.0f / 3, 1});  // the outline shrinks...
  engine.frame(kStep);  // ...and the next step's rays meet it where it is now
  EXPECT_NEAR(offset(far).y, 50, kTol);
}

TEST_F(MapIcons, HeadingsFollowTheRotationTable) {
  player->setEulerAngles({0, 30, 0});
  engine.frame(kStep);
  MapObject* m = icon("Walker", {2, 0, 2}, 90);
  ASSERT_NE(m, nullptr);
  // 30 - 90 is -60; wrapDegrees brings it into the range in which the angle is read back.
  EXPECT_NEAR(angle(m), wrapDegrees(30 - 90), kTol);  // both flags on: T - O
  controller->rotateWithTarget = false;
  engine.frame(kStep);
  EXPECT_NEAR(angle(m), wrapDegrees(-90), kTol);  // north-up, heading east: 90 clockwise
}

TEST_F(MapIcons, UpAxisPicksTheAxisOnlyOnExactUnitComponents) {
  player->setEulerAngles({0, 30, 0});
  engine.frame(kStep);
  struct Case {
    Vec3 up;
    float rotation;
    bool rotateWithObject;
    float want;  // after one more physics step, from a start of 0
  };
  // The first case has a base rotation of 10, which would show up if 0.99 were accepted as a unit
  // component. In the second, -(30 - 90) gives 60. The third gets 5 at placement and 5 at the
  // physics step, hence 10.
  const Case cases[] = {
      {{0, 0.99f, 0}, 10, true, 0},                 // no exact unit component: left unchanged
      {{0, -1, 0}, 0, true, wrapDegrees(-(30 - 90))},  // the sign flips the heading term
      {{0, 0, 1}, 5, false, 10},                    // spinning: 5 degrees at every physics step
      {{1, 0, 0}, 15, false, 15},                   // x axis: I is 0, so the fixed base angle
  };
  for (const Case& c : cases) {
    SceneObject* o = engine.createObject("Owner");
    // Five layout units from the centre on both axes, so clamping plays no part.
    o->setPosition({1, 0, 1});
    o->setEulerAngles({0, 90, 0});
    auto* comp = o->addComponent<MiniMapComponent>();
    comp->upAxis = c.up;
    comp->initialIconRotation = c.rotation;
    comp->rotateWithObject = c.rotateWithObject;
    engine.frame(kStep);  // registered and placed once, then one physics step next frame
    MapObject* m = comp->mapObject();
    ASSERT_NE(m, nullptr);
    engine.frame(kStep);
    EXPECT_NEAR(angle(m), c.want, kTol) << c.up.x << " " << c.up.y << " " << c.up.z;
  }
}

TEST_F(MapIcons, SpinningIconTurnsFiveDegreesEveryPhysicsStep) {
  SceneObject* o = engine.createObject("Pickup");
  auto* comp = o->addComponent<MiniMapComponent>();
  comp->upAxis = {0, 0, 1};
  comp->initialIconRotation = 5;
  engine.frame(kStep);
  MapObject* m = comp->mapObject();
  ASSERT_NE(m, nullptr);
  // Registration has already turned the icon, so the steps are measured from the angle found here.
  float before = angle(m);
  for (int i = 1; i <= 4; ++i) {
    engine.frame(kStep);
    EXPECT_NEAR(angle(m), before + 5 * i, kTol);
  }
}

TEST_F(MapIcons, AnIconGoesAtTheFirstPhysicsStepAfterItsOwnerIsDestroyed) {
  MapObject* m = icon("Raptor", {5, 0, 5});
  ASSERT_NE(m, nullptr);
  // Taken while the icon lives; m cannot be used to ask whether it still exists.
  ObjectRef iconRef(&m->object());
  engine.destroy(engine.findByName("Raptor"));
  engine.frame(kStep);  // the owner goes at this frame's end
  EXPECT_TRUE(iconRef.get());
  engine.frame(kStep);  // its physics step removes the icon, at the frame's end
  EXPECT_FALSE(iconRef.get());
}

TEST_F(MapIcons, AnIconPutOnAnObjectByHandHasNoOwnerToOutliveAndIsLeftAlone) {
  SceneObject* legend = makeWidget(engine, panel, "Legend", {30, -20}, {16, 16});
  legend->addComponent<Image>();
  legend->addComponent<MapObject>();
  ObjectRef legendRef(legend);
  for (int i = 0; i < 3; ++i) engine.frame(kStep);
  ASSERT_TRUE(legendRef.get());
  EXPECT_EQ(legend->parent(), panel);
  EXPECT_NEAR(rect(legend).anchoredPosition.x, 30, kTol);
  EXPECT_NEAR(rect(legend).anchoredPosition.y, -20, kTol);
}

// Unlike destruction, deactivation neither removes the icon nor moves it: 10 north stays at 50.
TEST_F(MapIcons, DeactivatingTheOwnerLeavesItsIconWhereItWas) {
  controller->rotateWithTarget = false;
  MapObject* m = icon("Bus", {0, 0, 10});
  ASSERT_NE(m, nullptr);
  engine.findByName("Bus")->SetActive(false);
  for (int i = 0; i < 3; ++i) engine.frame(kStep);
  ASSERT_TRUE(ObjectRef(&m->object()).get());
  EXPECT_NEAR(offset(m).y, 50, kTol);
}

}  // namespace
}  // namespace tw::test
