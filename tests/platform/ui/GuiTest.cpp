// The immediate-mode GUI's box API in headless runs: boxes are recorded per pass, styles are copies.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiSystem.h"

namespace tw {
namespace {

// Draws one box from onGui while `show` is set, the way game behaviours do.
class BoxProbe : public Behaviour {
  TW_CLASS(BoxProbe, Behaviour)
 public:
  bool show = true;
  Rect rect{760, 340, 400, 150};
  void onGui() override {
    if (!show) return;
    gui::Style style = gui::defaultBoxStyle();
    style.fontSize = 40;
    style.alignment = TextAnchor::MiddleCenter;
    gui::box(rect, "Line one\n second line", style);
  }
};
TW_BIND(BoxProbe) {}

TEST(GuiBoxes, AFramesBoxesAreReadableAfterItAndGoneWhenNotAskedAgain) {
  Engine engine;
  auto* probe = engine.createObject("Probe")->addComponent<BoxProbe>();
  EXPECT_TRUE(gui::lastFrameBoxes().empty());
  engine.frame(1.0 / 60);
  ASSERT_EQ(gui::lastFrameBoxes().size(), 1u);
  const gui::DrawnBox& b = gui::lastFrameBoxes()[0];
  EXPECT_EQ(b.rect, (Rect{760, 340, 400, 150}));
  EXPECT_EQ(b.text, "Line one\n second line");
  EXPECT_EQ(b.style.fontSize, 40);
  EXPECT_EQ(b.style.alignment, TextAnchor::MiddleCenter);
  engine.frame(1.0 / 60);
  EXPECT_EQ(gui::lastFrameBoxes().size(), 1u) << "a box asked for every frame stays one box";
  probe->show = false;
  engine.frame(1.0 / 60);
  EXPECT_TRUE(gui::lastFrameBoxes().empty());
}

TEST(GuiBoxes, HeadlessRunsRecordButDrawNothing) {
  Engine engine;
  engine.createObject("Probe")->addComponent<BoxProbe>();
  engine.frame(1.0 / 60);
  ASSERT_NE(engine.findSystem<UiSystem>(), nullptr);
  EXPECT_EQ(engine.findSystem<UiSystem>()->canvasRenderer(), nullptr) << "no GL context, no drawer";
  EXPECT_EQ(gui::lastFrameBoxes().size(), 1u);
}

TEST(GuiBoxes, DefaultBoxStyleIsACopyOfTheSkinsBox) {
  gui::Style copy = gui::defaultBoxStyle();
  EXPECT_EQ(copy, gui::skin().box);
  copy.fontSize = 40;
  copy.alignment = TextAnchor::MiddleCenter;
  EXPECT_EQ(gui::skin().box.fontSize, 0) << "changing the copy leaves the skin alone";
  EXPECT_EQ(gui::skin().box.alignment, TextAnchor::UpperCenter);
  // The skin's box is a visible panel with readable text.
  EXPECT_GT(gui::skin().box.background.a, 0.5f);
  EXPECT_GT(gui::skin().box.textColor.a, 0.5f);
}

}  // namespace
}  // namespace tw
