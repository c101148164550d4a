// Rect layout: anchors, pivot, nesting, scale and turn carried down to children, canvas scaling.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/RectTransform.h"
#include "tests/platform/ui/UiTestKit.h"

namespace tw {
namespace {

void expectRect(const Rect& got, Rect want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.width, want.width, 1e-3);
  EXPECT_NEAR(got.height, want.height, 1e-3);
}

struct LayoutCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, pos, size;
  Rect want;  // canvas units, lower left origin
};

TEST(RectTransformLayout, AnchorsPivotAndSizeOnTheCanvas) {
  const LayoutCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {910, 490, 100, 100}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 1900, 1040}},
      {"top left corner", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 50}, {10, 1020, 200, 50}},
      {"right edge, pivot right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 100}, {300, 60}, {1615, 610, 300, 60}},
      {"bottom strip stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 20}, {0, 80}, {0, 20, 1920, 80}},
      {"stretched with a pivot off centre", {0.25f, 0}, {0.75f, 1}, {0, 0}, {10, 0}, {0, -100}, {490, 0, 960, 980}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    SceneObject* canvas = test::makeCanvas(engine);
    SceneObject* w = test::makeWidget(engine, canvas, "W", c.pos, c.size);
    auto* rt = w->getComponent<RectTransform>();
    rt->anchorMin = c.anchorMin, rt->anchorMax = c.anchorMax, rt->pivot = c.pivot;
    expectRect(rt->rectInCanvas(), c.want);
    EXPECT_NEAR(rt->size().x, c.want.width, 1e-3);
  }
}

TEST(RectTransformLayout, ChildStretchesOverItsParentsRectangle) {
  Engine engine;
  SceneObject* canvas = test::makeCanvas(engine);
  SceneObject* parent = test::makeWidget(engine, canvas, "P", {100, 100}, {400, 300});
  auto* prt = parent->getComponent<RectTransform>();
  prt->anchorMin = prt->anchorMax = prt->pivot = {0, 0};
  SceneObject* child = test::makeWidget(engine, parent, "C", {0, 0}, {0, 0});
  auto* crt = child->getComponent<RectTransform>();
  crt->anchorMin = {0, 0}, crt->anchorMax = {1, 0.5f};
  expectRect(crt->rectInCanvas(), {100, 100, 400, 150});
  // An object without a rectangle in between passes its parent's rectangle through.
  SceneObject* group = engine.createObject("Group", parent);
  SceneObject* deep = test::makeWidget(engine, group, "D", {0, 0}, {0, 0});
  deep->getComponent<RectTransform>()->anchorMin = {0, 0};
  deep->getComponent<RectTransform>()->anchorMax = {1, 1};
  expectRect(deep->getComponent<RectTransform>()->rectInCanvas(), {100, 100, 400, 300});
}

TEST(RectTransformLayout, ParentScaleScalesTheWholeSubtreeAboutItsPivot) {
  Engine engine;
  SceneObject* canvas = test::makeCanvas(engine);
  SceneObject* frame = test::makeWidget(engine, canvas, "Frame", {0, 0}, {100, 100});
  frame->setLocalScale({2, 2, 1});
  expectRect(frame->getComponent<RectTransform>()->rectInCanvas(), {860, 440, 200, 200});
  SceneObject* inner = test::makeWidget(engine, frame, "Inner", {25, 0}, {50, 50});
  // 50 units inside a frame scaled twice are 100 on the canvas; the 25-unit offset is 50.
  expectRect(inner->getComponent<RectTransform>()->rectInCanvas(), {960, 490, 100, 100});
  EXPECT_NEAR(inner->getComponent<RectTransform>()->pivotInCanvas().x, 1010, 1e-3);
}

TEST(RectTransformLayout, TurnedParentCarriesItsChildrenRound) {
  Engine engine;
  SceneObject* canvas = test::makeCanvas(engine);
  SceneObject* dial = test::makeWidget(engine, canvas, "Dial", {0, 0}, {200, 20});
  dial->setLocalEulerAngles({0, 0, 90});
  SceneObject* tip = test::makeWidget(engine, dial, "Tip", {90, 0}, {10, 10});
  Vec2 p = tip->getComponent<RectTransform>()->pivotInCanvas();
  EXPECT_NEAR(p.x, 960, 1e-3);  // +x of the dial now points up the screen
  EXPECT_NEAR(p.y, 630, 1e-3);
  auto* drt = dial->getComponent<RectTransform>();
  EXPECT_TRUE(drt->containsCanvasPoint({960, 620}));
  EXPECT_FALSE(drt->containsCanvasPoint({1040, 540}));  // inside the unturned bar, outside the turned one
  expectRect(drt->rectInCanvas(), {950, 440, 20, 200});
}

TEST(RectTransformLayout, SetPivotInCanvasMovesTheWidgetThere) {
  Engine engine;
  SceneObject* canvas = test::makeCanvas(engine);
  SceneObject* frame = test::makeWidget(engine, canvas, "Frame", {-300, 100}, {400, 400});
  frame->setLocalScale({0.5f, 0.5f, 1});
  SceneObject* icon = test::makeWidget(engine, frame, "Icon", {0, 0}, {20, 20});
  auto* rt = icon->getComponent<RectTransform>();
  rt->setPivotInCanvas({700, 600});
  EXPECT_NEAR(rt->pivotInCanvas().x, 700, 1e-3);
  EXPECT_NEAR(rt->pivotInCanvas().y, 600, 1e-3);
  // The frame's centre is at (660, 640): 40 canvas units are 80 of the half-scaled frame's own.
  EXPECT_NEAR(rt->anchoredPosition.x, 80, 1e-3);
  EXPECT_NEAR(rt->anchoredPosition.y, -80, 1e-3);
}

TEST(RectTransformLayout, CanvasUnitsFollowTheReferenceResolution) {
  Engine engine;
  SceneObject* canvas = test::makeCanvas(engine, 960, 540);
  EXPECT_NEAR(canvas->getComponent<Canvas>()->scaleFactor(), 0.5f, 1e-5);
  SceneObject* w = test::makeWidget(engine, canvas, "W", {0, 0}, {0, 0});
  w->getComponent<RectTransform>()->anchorMin = {0, 0};
  w->getComponent<RectTransform>()->anchorMax = {1, 1};
  expectRect(w->getComponent<RectTransform>()->rectInCanvas(), {0, 0, 1920, 1080});
  // A portrait screen with matchWidthOrHeight 0.5 blends the two ratios.
  engine.app().screenWidth = 1080, engine.app().screenHeight = 1920;
  EXPECT_NEAR(canvas->getComponent<Canvas>()->scaleFactor(), std::sqrt((1080.0f / 1920) * (1920.0f / 1080)), 1e-5);
}

// Expand keeps the whole reference rectangle on screen: a 1080 x 1080 reference gives 1080 units on the short
// side of every screen, landscape or portrait; Shrink takes the larger ratio.
TEST(RectTransformLayout, ExpandFitsTheReferenceOnTheShortSideAndShrinkCoversTheScreen) {
  Engine engine;
  SceneObject* canvasObject = test::makeCanvas(engine);
  auto* canvas = canvasObject->getComponent<Canvas>();
  canvas->referenceResolution = {1080, 1080};
  struct Case {
    int mode, w, h;
    float units;  // canvas units across the screen's short side
  };
  for (Case c : {Case{Canvas::Expand, 1920, 1080, 1080}, {Canvas::Expand, 1280, 720, 1080}, {Canvas::Expand, 1080, 1920, 1080},
                 {Canvas::Expand, 720, 1280, 1080}, {Canvas::Expand, 2340, 1080, 1080}, {Canvas::Shrink, 720, 1280, 607.5f}}) {
    engine.app().screenWidth = c.w, engine.app().screenHeight = c.h;
    canvas->screenMatchMode = c.mode;
    float shortSide = float(std::min(c.w, c.h)) / canvas->scaleFactor();
    EXPECT_NEAR(shortSide, c.units, 1e-2) << c.w << " x " << c.h;
  }
}

}  // namespace
}  // namespace tw
