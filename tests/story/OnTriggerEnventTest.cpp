/*
 * Moves bodies in and out of a trigger zone and checks which event lists the relay runs. An entry
 * with the right tag stores the other object, switches the zone off and runs the enter list;
 * SetOtherObject then acts on the stored object. Exits run their list whatever the tag, and
 * collisions filter by tag but leave the zone on.
 */
#include "story/OnTriggerEnvent.h"

#include "../flow/LogMatch.h"
#include "RelayFixture.h"

namespace tw::test {
namespace {

class TagRelay : public RelayFixture {
 protected:
  TagRelay() {
    log::clear();
    zone = volume("Zone", {0, 0, 0});
    relay = zone->addComponent<OnTriggerEnvent>();
    relay->otherTag = "Player";
    entered = marker("Entered");
    left = marker("Left");
    relay->OnTriggerEnterEvent.add(entry(entered, "SceneObject.SetActive", true));
    relay->OnTriggerExitEvent.add(entry(left, "SceneObject.SetActive", true));
  }
  SceneObject* zone = nullptr;
  OnTriggerEnvent* relay = nullptr;
  SceneObject *entered = nullptr, *left = nullptr;
};

TEST_F(TagRelay, ATaggedEntryDisarmsTheZoneAndRunsTheEnterList) {
  SceneObject* player = body("Hero", "Player");
  moveTo(player, {0, 0, 0});
  EXPECT_TRUE(entered->activeSelf());
  EXPECT_FALSE(zone->activeSelf());
  // The zone is inactive by now, but the relay still holds the player and can switch it.
  relay->SetOtherObject(false);
  EXPECT_FALSE(player->activeSelf());
  relay->SetOtherObject(true);
  EXPECT_TRUE(player->activeSelf());
}

TEST_F(TagRelay, OtherTagsChangeNothingButAnyExitRunsTheExitList) {
  // Near misses: a different case or a longer name is no match, so the tag has to be equal as a
  // whole.
  for (const char* tag : {"Untagged", "player", "Player2"}) {
    SceneObject* crate = body(tag, tag);
    moveTo(crate, {0, 0, 0});
    EXPECT_FALSE(entered->activeSelf()) << tag;
    EXPECT_TRUE(zone->activeSelf()) << tag;
    // Reset for each tag, so that an exit seen earlier can't pass for this one.
    left->SetActive(false);
    moveTo(crate, kAway);
    EXPECT_TRUE(left->activeSelf()) << tag;
    engine.destroyImmediate(crate);
  }
}

TEST_F(TagRelay, EveryCollisionIsLoggedAndOnlyATaggedOneRunsTheCollisionList) {
  SceneObject* hit = marker("Hit");
  relay->OnCollisionEnterEvent.add(entry(hit, "SceneObject.SetActive", true));
  SceneObject* crate = body("Crate", "Untagged");
  // Called directly, so no physical contact has to be set up.
  relay->onCollisionEnter(*crate);
  EXPECT_EQ(logLinesExactly("outside Tag Trigger Enter"), 1);
  EXPECT_EQ(logLinesExactly("Inside Tag Trigger Enter"), 0);
  EXPECT_FALSE(hit->activeSelf());
  SceneObject* player = body("Hero", "Player");
  relay->onCollisionEnter(*player);
  EXPECT_EQ(logLinesExactly("outside Tag Trigger Enter"), 2);
  EXPECT_EQ(logLinesExactly("Inside Tag Trigger Enter"), 1);
  EXPECT_TRUE(hit->activeSelf());
  EXPECT_TRUE(zone->activeSelf());  // a collision disarms nothing
}

TEST_F(TagRelay, SetOtherObjectBeforeAnyMatchIsReportedOnce) {
  // Nothing has been stored yet, so both calls find no object, but one line is logged.
  relay->SetOtherObject(true);
  relay->SetOtherObject(false);
  EXPECT_EQ(logLinesWith("OnTriggerEnvent.otherObj"), 1);
}

}  // namespace
}  // namespace tw::test
