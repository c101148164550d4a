#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/hit2d/CircleCollider2D.h"
#include "platform/hit2d/EdgeCollider2D.h"
#include "platform/hit2d/Physics2D.h"
#include "platform/hit2d/PolygonCollider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tw::hit2d {
namespace {

std::vector<Vec2> ring(float radius, int corners) {
  std::vector<Vec2> points;
  for (int i = 0; i < corners; ++i) {
    float a = 2 * kPi * float(i) / float(corners);
    points.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  return points;
}

TEST(Physics2D, ARayFromOutsideACircularEdgeLoopTowardsItsCentreHitsTheLoop) {
  Engine engine;
  SceneObject* outline = engine.createObject("Outline");
  auto* edge = outline->addComponent<EdgeCollider2D>();
  edge->points = ring(75, 64);
  edge->closed = true;
  std::vector<RaycastHit2D> hits = Physics2D::raycastAll({0, 100}, {0, -100});
  ASSERT_EQ(hits.size(), 1u);  // one hit per collider: the near side
  EXPECT_EQ(hits[0].object, outline);
  EXPECT_NEAR(hits[0].point.x, 0, 1e-4);
  EXPECT_NEAR(hits[0].point.y, 75, 1e-4);
  EXPECT_NEAR(hits[0].distance, 25, 1e-4);
  EXPECT_GT(hits[0].normal.y, 0.99f);  // at a corner of the loop: either side's normal
  // From inside, an edge loop has no inside: the ray meets the far side.
  hits = Physics2D::raycastAll({0, 10}, {0, -1});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].point.y, -75, 1e-4);
}

TEST(Physics2D, HitsComeInOrderOfDistanceOnePerColliderAndARayStartingInsideHitsAtItsOrigin) {
  Engine engine;
  SceneObject* far = engine.createObject("Far");
  far->setPosition({0, 50, 0});
  far->addComponent<CircleCollider2D>()->radius = 5;
  SceneObject* around = engine.createObject("Around");
  around->addComponent<PolygonCollider2D>()->points = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
  SceneObject* near = engine.createObject("Near");
  auto* bar = near->addComponent<EdgeCollider2D>();
  bar->points = {{-3, 20}, {3, 20}};
  SceneObject* behind = engine.createObject("Behind");
  behind->setPosition({0, -30, 0});
  behind->addComponent<CircleCollider2D>()->radius = 5;
  std::vector<RaycastHit2D> hits = Physics2D::raycastAll({0, 0}, {0, 1});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].object, around);
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].point, (Vec2{0, 0}));
  EXPECT_EQ(hits[1].object, near);
  EXPECT_NEAR(hits[1].distance, 20, 1e-4);
  EXPECT_EQ(hits[2].object, far);
  EXPECT_NEAR(hits[2].point.y, 45, 1e-4);
  EXPECT_EQ(Physics2D::raycastAll({0, 0}, {0, 1}, 19.5f).size(), 1u);
  far->getComponent<CircleCollider2D>()->SetEnabled(false);
  EXPECT_EQ(Physics2D::raycastAll({0, 0}, {0, 1}).size(), 2u);
}

TEST(Physics2D, PointsFollowTheObjectsPlacementTurnAndScale) {
  Engine engine;
  SceneObject* o = engine.createObject("Turned");
  o->setPosition({100, 0, 0});
  o->setLocalEulerAngles({0, 0, 90});
  o->setLocalScale({2, 2, 1});
  o->addComponent<EdgeCollider2D>()->points = {{10, -5}, {10, 5}};  // local x = 10: world y = 20 after the turn
  RaycastHit2D hit;
  ASSERT_TRUE(Physics2D::raycast({100, -50}, {0, 1}, Physics2D::kNoLimit, hit));
  EXPECT_NEAR(hit.point.x, 100, 1e-3);
  EXPECT_NEAR(hit.point.y, 20, 1e-3);
}

TEST(Physics2D, OnAWidgetPointsAreLayoutUnitsFromItsPivotAndHitsAreInCanvasUnits) {
  Engine engine;
  SceneObject* canvasObject = engine.createObject("Canvas");
  auto* canvas = canvasObject->addComponent<Canvas>();
  canvas->referenceResolution = {1280, 720};
  SceneObject* panel = engine.createObject("Panel", canvasObject);
  auto* rt = panel->addComponent<RectTransform>();
  rt->sizeDelta = {150, 150};
  panel->addComponent<CircleCollider2D>()->radius = 75;
  panel->setLocalEulerAngles({0, 0, 90});
  panel->setLocalScale({2, 1, 1});
  auto* bar = panel->addComponent<EdgeCollider2D>();
  bar->points = {{40, -10}, {40, 10}};  // local +x: up on the canvas once turned, twice as far once scaled
  Vec2 centre = rt->pivotInCanvas();
  std::vector<RaycastHit2D> hits = Physics2D::raycastAll(centre + Vec2{0, 200}, {0, -1});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, panel->getComponent<CircleCollider2D>());
  EXPECT_NEAR(hits[0].point.x, centre.x, 1e-3);
  EXPECT_NEAR(hits[0].point.y, centre.y + 150, 1e-3);  // radius 75 grows with the larger scale
  EXPECT_EQ(hits[1].collider, bar);
  EXPECT_NEAR(hits[1].point.y, centre.y + 80, 1e-3);
}

}  // namespace
}  // namespace tw::hit2d
