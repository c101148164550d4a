/*
 * Runs small physics scenes for a fixed number of steps and compares the callbacks they cause, as
 * text, with an expected list. Each test builds its objects in an Engine of its own, puts a
 * ContactRecorder on the sides it wants to hear from, steps the engine, then reads the recorded
 * calls. Triggers give enter and exit lines that end in the other object's tag, while solid
 * contacts give hit lines without one. Comparing a whole list makes an extra or repeated call fail
 * as surely as a missing one.
 */
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

namespace tw::test {
namespace {

using Calls = std::vector<std::string>;

TEST(TriggerContacts, ABodyCrossingATriggerBoxEntersOnceAndExitsOnceWithTheOthersTag) {
  Engine engine;
  SceneObject* zone = box(engine, "Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto* zoneLog = zone->addComponent<ContactRecorder>();
  SceneObject* runner = ball(engine, "Runner", {-4, 0, 0}, 0.5f, {5, 0, 0});
  runner->setTag("Player");
  auto* runnerLog = runner->addComponent<ContactRecorder>();
  steps(engine, 100);  // 2 s at 5 units/s: from x = -4 to x = 6, through the box
  // The box spans x = -1 to 1 and the ball's radius is 0.5, so they touch from x = -1.5 to 1.5,
  // about step 25 to step 55 of the 100. The many steps inside must add no call.
  EXPECT_EQ(zoneLog->calls, (Calls{"enter:Runner:Player", "exit:Runner:Player"}));
  EXPECT_EQ(runnerLog->calls, (Calls{"enter:Zone:Untagged", "exit:Zone:Untagged"}));
  EXPECT_NEAR(runner->position().x, 6, 0.01);
}

TEST(TriggerContacts, TheEnterComesWhenTheRealShapesMeetNotTheirBounds) {
  Engine engine;
  SceneObject* zone = engine.createObject("Zone");
  auto* round = zone->addComponent<SphereCollider>();
  round->radius = 1;
  round->isTrigger = true;
  auto* log = zone->addComponent<ContactRecorder>();
  // Diagonally off the round zone: the bounding boxes overlap, the balls are 0.05 apart.
  SceneObject* b = ball(engine, "B", {0.885f, 0.885f, 0}, 0.2f);
  steps(engine, 3);
  EXPECT_TRUE(log->calls.empty());
  // The centres come to 0.99 apart, below the 1.2 of both radii together; at 0.885 they were 1.25
  // apart.
  b->setPosition({0.7f, 0.7f, 0});
  steps(engine, 1);
  EXPECT_EQ(log->calls, (Calls{"enter:B:Untagged"}));
}

// Each way of switching a trigger off, with a body inside it.
struct SwitchOff {
  const char* name;
  void (*off)(Engine&, SceneObject& zone);
  void (*on)(Engine&, SceneObject& zone);  // null: it cannot come back
};
const SwitchOff kSwitchOffs[] = {
    {"collider disabled", [](Engine&, SceneObject& z) { z.getComponent<BoxCollider>()->SetEnabled(false); },
     [](Engine&, SceneObject& z) { z.getComponent<BoxCollider>()->SetEnabled(true); }},
    {"object deactivated", [](Engine&, SceneObject& z) { z.SetActive(false); },
     [](Engine&, SceneObject& z) { z.SetActive(true); }},
    {"collider destroyed", [](Engine& e, SceneObject& z) { e.destroy(z.getComponent<BoxCollider>()); }, nullptr},
};

TEST(TriggerContacts, ASwitchedOffTriggerReportsNothingMoreAndComesBackWithAFreshEnter) {
  for (const SwitchOff& way : kSwitchOffs) {
    SCOPED_TRACE(way.name);
    Engine engine;
    SceneObject* zone = box(engine, "Zone", {0, 0, 0}, {2, 2, 2}, true);
    SceneObject* body = ball(engine, "Body", {0, 0, 0}, 0.5f);
    auto* bodyLog = body->addComponent<ContactRecorder>();
    steps(engine, 2);
    ASSERT_EQ(bodyLog->calls, (Calls{"enter:Zone:Untagged"}));
    way.off(engine, *zone);
    steps(engine, 2);
    body->setPosition({10, 0, 0});  // leaves where the zone was
    steps(engine, 2);
    body->setPosition({0, 0, 0});   // and comes back
    steps(engine, 2);
    // No exit comes for a trigger that was switched off, neither at that moment nor when the body
    // leaves; the list still holds the one enter from before.
    EXPECT_EQ(bodyLog->calls, (Calls{"enter:Zone:Untagged"}));
    EXPECT_EQ(PhysicsWorld::get().contactCount(), 0u);
    if (!way.on) continue;
    way.on(engine, *zone);
    // The body already sits at the centre, so one step is enough for the second enter.
    steps(engine, 1);
    EXPECT_EQ(bodyLog->calls, (Calls{"enter:Zone:Untagged", "enter:Zone:Untagged"}));
  }
}

TEST(TriggerContacts, ACallbackThatSwitchesItsColliderOffStopsTheOtherSidesReport) {
  struct SelfOff : ContactRecorder {
    void onTriggerEnter(Collider& other) override {
      // Recording comes first, through the base class; without this call the zone's log would stay
      // empty and the check on it would fail.
      ContactRecorder::onTriggerEnter(other);
      object().getComponent<BoxCollider>()->SetEnabled(false);
    }
  };
  Engine engine;
  SceneObject* zone = box(engine, "Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto* zoneLog = zone->addComponent<SelfOff>();
  SceneObject* body = ball(engine, "Body", {0, 0, 0}, 0.5f);
  auto* bodyLog = body->addComponent<ContactRecorder>();
  steps(engine, 3);
  // The zone's collider is the older one, so its side hears first; once it is off, the body hears nothing.
  EXPECT_EQ(zoneLog->calls, (Calls{"enter:Body:Untagged"}));
  EXPECT_TRUE(bodyLog->calls.empty());
}

TEST(TriggerContacts, ContactsNeedABodyOnOneSide) {
  Engine engine;
  SceneObject* zone = box(engine, "Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto* log = zone->addComponent<ContactRecorder>();
  box(engine, "Crate", {0, 0, 0}, {1, 1, 1});                    // static, no body
  SceneObject* ghost = box(engine, "Ghost", {0.5f, 0, 0}, {1, 1, 1}, true);  // a static trigger
  ghost->addComponent<ContactRecorder>();
  // All three boxes overlap around the origin, yet none has a Rigidbody, so no pair counts as a
  // contact even with two triggers among them.
  steps(engine, 3);
  EXPECT_TRUE(log->calls.empty());
  EXPECT_TRUE(ghost->getComponent<ContactRecorder>()->calls.empty());
}

TEST(TriggerContacts, MovingAnObjectByItsPlacementMovesItsColliderForTheNextStep) {
  Engine engine;
  SceneObject* zone = box(engine, "Zone", {20, 0, 0}, {2, 2, 2}, true);  // a static trigger, no body
  auto* log = zone->addComponent<ContactRecorder>();
  SceneObject* bus = box(engine, "Bus", {-20, 0, 0}, {1, 1, 1});
  bus->addComponent<Rigidbody>()->isKinematic = true;
  ball(engine, "Resting", {0, 0, 0}, 0.5f);
  steps(engine, 2);
  zone->setPosition({0, 0, 0});  // onto the resting body
  steps(engine, 1);
  EXPECT_EQ(log->calls, (Calls{"enter:Resting:Untagged"}));
  bus->setPosition({0.5f, 0, 0});  // a kinematic body moved like a waypoint follower does
  steps(engine, 1);
  EXPECT_EQ(log->calls, (Calls{"enter:Resting:Untagged", "enter:Bus:Untagged"}));
  // The bus has already left x = -20, so the zone meets nothing there. Two exits join the two
  // enters; checking only the count leaves their order open.
  zone->setPosition({-20, 0, 0});
  steps(engine, 1);
  EXPECT_EQ(log->calls.size(), 4u);
}

TEST(TriggerContacts, ABodyLandingOnTheGroundCollidesOnceOnBothSides) {
  Engine engine;
  SceneObject* ground = box(engine, "Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto* groundLog = ground->addComponent<ContactRecorder>();
  SceneObject* crate = box(engine, "Crate", {0, 2, 0}, {1, 1, 1});
  crate->addComponent<Rigidbody>();
  auto* crateLog = crate->addComponent<ContactRecorder>();
  steps(engine, 150);  // falls 1.5 units and comes to rest
  // The steps after the landing matter too: a crate at rest keeps touching the ground, and that
  // must not count as another hit.
  EXPECT_EQ(groundLog->calls, (Calls{"hit:Crate"}));
  EXPECT_EQ(crateLog->calls, (Calls{"hit:Ground"}));
  EXPECT_NEAR(crate->position().y, 0.5f, 0.05f);
  EXPECT_TRUE(sameRotation(crate->rotation(), Quat::identity(), 1e-2f));
}

}  // namespace
}  // namespace tw::test
