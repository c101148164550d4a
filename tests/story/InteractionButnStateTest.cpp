#include "story/InteractionButnState.h"

#include "../platform/physics/PhysicsTestScene.h"
#include "StoryFixture.h"
#include "platform/motion/Vehicle.h"
#include "platform/motion/VehicleService.h"

namespace tw::test {

using motion::Vehicle;
using motion::VehicleService;
namespace {

class Prompt : public StoryFixture {
 protected:
  Prompt() {
    SceneObject* o = engine.createObject("Prompt");
    image = o->addComponent<Image>();
    prompt = o->addComponent<InteractionButnState>();
    engine.frame(kFrame);  // start: the image goes off
  }
  bool shown() const { return image->enabled(); }
  Image* image = nullptr;
  InteractionButnState* prompt = nullptr;
};

TEST_F(Prompt, OffUntilCalledThenOnForOneSecondOfGameTime) {
  EXPECT_FALSE(shown());
  run(2);
  EXPECT_FALSE(shown());
  prompt->ShowInfo();
  engine.frame(kFrame);
  EXPECT_TRUE(shown());
  // One frame and 0.95 s fall just short of the second; another 0.1 s passes it.
  run(0.95);
  EXPECT_TRUE(shown());
  run(0.1);
  EXPECT_FALSE(shown());
}

TEST_F(Prompt, CalledEveryFrameItStaysOnWithoutAGap) {
  for (int i = 0; i < 200; ++i) {
    prompt->ShowInfo();
    engine.frame(kFrame);
    ASSERT_TRUE(shown()) << i;
  }
}

TEST_F(Prompt, AFrozenWorldKeepsItOn) {
  prompt->ShowInfo();
  // With the time scale at 0 game time stands still, so five seconds of running use up none of the
  // prompt's second.
  engine.clock().setTimeScale(0);
  run(5);
  EXPECT_TRUE(shown());
}

TEST_F(Prompt, TheFirstPromptIsTheInstanceAndASecondIsIgnored) {
  SceneObject* other = engine.createObject("Other");
  other->addComponent<Image>();
  other->addComponent<InteractionButnState>();
  EXPECT_EQ(InteractionButnState::Instance(), prompt);
  // Once the first prompt is destroyed, Instance() falls to the one that was passed over.
  engine.destroyImmediate(&prompt->object());
  EXPECT_EQ(InteractionButnState::Instance(), other->getComponent<InteractionButnState>());
}

TEST_F(Prompt, WithoutAnImageShowInfoDoesNothing) {
  SceneObject* bare = engine.createObject("Bare");
  auto* p = bare->addComponent<InteractionButnState>();
  engine.frame(kFrame);
  const FieldInfo* timer = InteractionButnState::staticClass().field("timer");
  const json before = timer->get(p);
  p->ShowInfo();
  EXPECT_EQ(timer->get(p), before);  // no showing begins
  run(0.5);
  EXPECT_FALSE(shown());  // nor does the scene's prompt show in its place
  EXPECT_EQ(bare->getComponent<Image>(), nullptr);
  EXPECT_GT(timer->get(p).get<float>(), InteractionButnState::kShowSeconds);
}

TEST_F(Prompt, TheVehicleServiceShowsItWhileThePlayerCanGetIn) {
  InteractionButnState::listenToVehicleService();
  box(engine, "Ground", {0, -0.5f, 0}, {400, 1, 400});
  SceneObject* car = box(engine, "Car", {0, 1.2f, 0}, {1.8f, 1, 4});
  car->addComponent<Rigidbody>()->mass = 1200;
  car->addComponent<Vehicle>();
  SceneObject* walker = box(engine, "Walker", {0, 0.5f, 20}, {0.8f, 1, 0.8f});
  walker->setTag("Player");
  run(0.5);
  EXPECT_FALSE(shown());
  // The walker stands 2.5 from the car's centre. Less the half widths, 0.9 and 0.4, that leaves a
  // gap of 1.2, near enough to get in.
  walker->setPosition({2.5f, 0.5f, 0});
  run(0.5);
  EXPECT_TRUE(shown());
  walker->setPosition({0, 0.5f, 20});
  // The prompt outlasts the walker's leaving by its one second, so it is on at 0.9 s and off at
  // 1.1 s.
  run(0.9);
  EXPECT_TRUE(shown());
  run(0.2);
  EXPECT_FALSE(shown());
  // The hook is static and would outlive this test's engine, so it is cleared for later tests.
  VehicleService::setPromptHook({});
}

}  // namespace
}  // namespace tw::test
