// What a page's test asks the game: answers come from the running engine, and unknown questions get nothing.
#include "app/PageQuery.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "tests/platform/ui/UiTestKit.h"

namespace tw {
namespace {

TEST(PageQuery, AnswersFromTheRunningGameAndNothingForTheUnknown) {
  EXPECT_EQ(pageQuery("scene"), "") << "no engine yet";
  Engine engine;
  engine.store().setInt("Currency", 150);
  SceneObject* canvas = test::makeCanvas(engine, 1080, 1080);  // one layout unit per pixel
  test::makeWidget(engine, canvas, "Play", {0, 0}, {300, 100});
  SceneObject* bus = engine.createObject("Bus");
  bus->setTag("Bus");
  bus->setPosition({1, 2, 3.5f});
  engine.frame(1.0 / 60);

  EXPECT_EQ(pageQuery("frames"), "1");
  EXPECT_EQ(pageQuery("store Currency"), "150");
  EXPECT_EQ(pageQuery("store Missing"), "");
  EXPECT_EQ(pageQuery("centre Canvas/Play"), "540.000 540.000") << "a widget in the middle of the screen";
  EXPECT_EQ(pageQuery("centre Canvas/Nothing"), "");
  EXPECT_EQ(pageQuery("position Bus"), "1.000 2.000 3.500");
  EXPECT_EQ(pageQuery("position Raptor"), "");
  EXPECT_EQ(pageQuery("prompt"), "0");
  EXPECT_EQ(pageQuery("driving"), "0");
  EXPECT_EQ(pageQuery("towards Bus"), "") << "no rider, no camera";
  EXPECT_EQ(pageQuery("frobnicate"), "");
  canvas->find("Play")->SetActive(false);
  EXPECT_EQ(pageQuery("centre Canvas/Play"), "") << "an inactive widget is not there to tap";
}

}  // namespace
}  // namespace tw
