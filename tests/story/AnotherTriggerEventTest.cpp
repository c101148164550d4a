#include "story/AnotherTriggerEvent.h"

#include "RelayFixture.h"
#include "progress/ProgressKeys.h"
#include "story/ProgressTracker.h"

namespace tw::test {
namespace {

class RouteZones : public RelayFixture {
 protected:
  RouteZones() { player = body("Hero", "Player"); }
  // Zone i sits at z = 10 * i, so moving the player to that z enters it.
  AnotherTriggerEvent* zone(int i) {
    SceneObject* o = volume(("Zone" + std::to_string(i)).c_str(), {0, 0, 10.0f * i});
    auto* z = o->addComponent<AnotherTriggerEvent>();
    z->otherTag = "Player";
    return z;
  }
  int count() { return engine.store().getInt(keys::TriggerCounter); }
  SceneObject* player = nullptr;
};

TEST_F(RouteZones, EachZoneCountsItsFirstTaggedEntryOnly) {
  engine.store().setInt(keys::TriggerCounter, 7);  // left from an earlier run
  AnotherTriggerEvent* a = zone(1);
  AnotherTriggerEvent* b = zone(2);
  SceneObject* passed = marker("Passed");
  a->OnTriggerEnterEvent.add(entry(passed, "SceneObject.SetActive", true));
  steps(engine, 1);
  // The leftover 7 is gone once the zones have started.
  EXPECT_EQ(count(), 0);
  moveTo(player, {0, 0, 10});
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(a->counter, 1);
  EXPECT_TRUE(passed->activeSelf());
  // The disabled collider is why coming back into this zone adds nothing.
  EXPECT_FALSE(a->object().getComponent<BoxCollider>()->enabled());
  moveTo(player, kAway);
  moveTo(player, {0, 0, 10});
  EXPECT_EQ(count(), 1);
  moveTo(body("Crate", "Untagged"), {0, 0, 20});
  EXPECT_EQ(count(), 1);
  moveTo(player, {0, 0, 20});
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(b->counter, 2);
}

TEST_F(RouteZones, AZoneActivatedMidLevelStartsTheCountAgain) {
  zone(1);
  zone(2);
  steps(engine, 1);
  moveTo(player, {0, 0, 10});
  moveTo(player, {0, 0, 20});
  EXPECT_EQ(count(), 2);
  zone(3);
  steps(engine, 1);
  EXPECT_EQ(count(), 0);
  moveTo(player, {0, 0, 30});
  EXPECT_EQ(count(), 1);
}

TEST_F(RouteZones, TheTrackerFillsAlongTheZonesAndCompletesOnce) {
  SceneObject* hud = engine.createObject("Tracker");
  // Kept inactive until its fields and list are set, so the tracker doesn't come up half wired.
  hud->SetActive(false);
  auto* tracker = hud->addComponent<ProgressTracker>();
  tracker->total = 4;
  tracker->filler = engine.createObject("Bar", hud)->addComponent<Image>();
  tracker->percentageTxt = engine.createObject("Number", hud)->addComponent<Text>();
  SceneObject* done = marker("Done");
  tracker->OnProgressCompleteEvent.add(entry(done, "SceneObject.SetActive", true));
  hud->SetActive(true);
  for (int i = 1; i <= 4; ++i) zone(i);
  steps(engine, 2);
  EXPECT_EQ(tracker->percentageTxt->text, "0");
  for (int i = 1; i <= 3; ++i) moveTo(player, {0, 0, 10.0f * i});
  // Three of four zones: 3 / 4 gives 75 and a fill of 0.75.
  EXPECT_EQ(tracker->percentageTxt->text, "75");
  EXPECT_FLOAT_EQ(tracker->filler->fillAmount(), 0.75f);
  EXPECT_FALSE(done->activeSelf());
  moveTo(player, {0, 0, 40});
  EXPECT_EQ(tracker->percentageTxt->text, "100");
  EXPECT_TRUE(done->activeSelf());
  // The count remains at 4, so a tracker that completed again would switch this marker back on.
  done->SetActive(false);
  steps(engine, 5);
  EXPECT_FALSE(done->activeSelf());
}

}  // namespace
}  // namespace tw::test
