/*
 * Runs first-level handlers through their first frame and checks the intro object they switch on,
 * the static slot they hold and the calls that StartGamePlay makes. handler() gives each one an
 * intro that is off, so an intro found active after a frame was switched on by its handler.
 */
#include "flow/Level_1_Handler.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

class FirstLevelOpening : public ::testing::Test {
 protected:
  Level_1_Handler* handler(const char* name) {
    // Made without a parent, so the intro outlives its handler's object.
    SceneObject* anim = engine.createObject(std::string(name) + "Anim");
    anim->SetActive(false);
    auto* h = engine.createObject(name)->addComponent<Level_1_Handler>();
    h->crashAnim = anim;
    return h;
  }
  Engine engine;
};

TEST_F(FirstLevelOpening, StartTakesTheSlotAndPlaysTheCrashIntro) {
  Level_1_Handler* h = handler("Handler");
  EXPECT_FALSE(h->crashAnim->activeSelf());
  engine.frame(kFrame);
  EXPECT_TRUE(h->crashAnim->activeSelf());
  EXPECT_EQ(Level_1_Handler::instance.get(), h);
}

TEST_F(FirstLevelOpening, ASecondHandlersObjectGoesAwayAfterPlayingItsIntro) {
  Level_1_Handler* first = handler("First");
  engine.frame(kFrame);
  Level_1_Handler* second = handler("Second");
  // Fetched before the frame, which removes the second handler's object but leaves this separate
  // intro to be looked at.
  SceneObject* secondAnim = second->crashAnim.get();
  engine.frame(kFrame);
  EXPECT_TRUE(secondAnim->activeSelf());
  EXPECT_EQ(engine.findByPath("Second"), nullptr);
  EXPECT_EQ(Level_1_Handler::instance.get(), first);
}

TEST_F(FirstLevelOpening, StartGamePlayRunsTheStartOfPlayList) {
  Level_1_Handler* h = handler("Handler");
  SceneObject* hud = engine.createObject("Hud");
  hud->SetActive(false);
  const ClassInfo* cls = nullptr;
  const MethodInfo* method = nullptr;
  // An empty result means the name was resolved and that cls and method are filled in for the list
  // entry below.
  ASSERT_TRUE(resolveCall("SceneObject.SetActive", cls, method).empty());
  h->OnStartGamePlay.add({hud, cls, method, true});
  engine.frame(kFrame);
  // Starting the handler does not run the list; StartGamePlay does.
  EXPECT_FALSE(hud->activeSelf());
  Level_1_Handler::instance->StartGamePlay();
  EXPECT_TRUE(hud->activeSelf());
}

TEST_F(FirstLevelOpening, AnEmptyListAndAMissingIntroAreHarmless) {
  // Neither crashAnim nor a list entry is set, so both the start and StartGamePlay have nothing to
  // act on.
  Level_1_Handler* h = engine.createObject("Bare")->addComponent<Level_1_Handler>();
  engine.frame(kFrame);
  h->StartGamePlay();
  EXPECT_EQ(Level_1_Handler::instance.get(), h);
}

}  // namespace
}  // namespace tw::test
