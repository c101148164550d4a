#include "actors/PickDropManager.h"

#include <gtest/gtest.h>

#include "../flow/LogMatch.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "progress/ProgressKeys.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// Counts the stops' events and notes what the stop looked like when BusStopped came.
class StopProbe : public Behaviour {
  TW_CLASS(StopProbe, Behaviour)
 public:
  PickDropManager* stop = nullptr;
  int stopped = 0, moved = 0, dropHooks = 0;
  bool dropPendingAtStop = false;
  void Stopped() {
    ++stopped;
    // Read inside the event, because by the end of the frame a drop-off served right after the
    // pick-up has cleared the flag.
    dropPendingAtStop = stop && stop->isdrop;
  }
  void Moved() { ++moved; }
  void DropHook() { ++dropHooks; }
};
// DropHook is bound because dropEvnt calls it by name. Stopped and Moved are subscribed through
// member pointers and need no binding.
TW_BIND(StopProbe) { b.method("DropHook", &StopProbe::DropHook); }

// A stop facing 90 degrees with an unscaled parking area at (10, 0, 0), a level run, and a bus held still.
class Stop : public ::testing::Test {
 protected:
  Stop() {
    log::clear();
    // Static events keep their subscribers from one engine to the next, so each test starts by
    // emptying them.
    PickDropManager::BusStopped.clear();
    PickDropManager::MoveBus.clear();
    run = engine.createObject("GameManager")->addComponent<GameManager>();
    complete = engine.createObject("LevelComplete");
    complete->SetActive(false);
    run->gameComplete = complete;
    SceneObject* stopObject = engine.createObject("BusStop");
    stopObject->setEulerAngles({0, 90, 0});
    stop = stopObject->addComponent<PickDropManager>();
    area = engine.createObject("ParkingArea");
    area->setPosition({10, 0, 0});
    bus = engine.createObject("Bus");
    busBody = bus->addComponent<Rigidbody>();
    busBody->isKinematic = true;
    // park() uses both the area and the bus, so it can be called only once both exist.
    park(0, 0, 90);
    stop->otherObjTrigger = bus;
    stop->parkingTrigger = area;
    probe = engine.createObject("Probe")->addComponent<StopProbe>();
    probe->stop = stop;
    PickDropManager::BusStopped.subscribe(busStopped::of(*probe, &StopProbe::Stopped));
    PickDropManager::MoveBus.subscribe(moveBus::of(*probe, &StopProbe::Moved));
  }
  // The body runs before the members are destroyed, so the events let go of the probe while the
  // engine that holds it is still there.
  ~Stop() override {
    PickDropManager::BusStopped.clear();
    PickDropManager::MoveBus.clear();
  }
  // Puts the bus `dx`, `dz` off the area's centre, heading `yaw` degrees.
  void park(float dx, float dz, float yaw) {
    bus->setPosition(area->position() + Vec3{dx, 0, dz});
    bus->setEulerAngles({0, yaw, 0});
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  // Runs the position test without a frame. The call is not a plain query: on arrival within the
  // heading window it also logs the parking.
  bool contains() { return stop->ColliderContainsPoint(*area, bus->position(), bus->eulerAngles(), true); }
  // Completions are counted through the money they pay, so this holds only while nothing else in a
  // test adds to the currency.
  int completions() { return engine.store().getInt(keys::Currency) / GameManager::kCompletionCash; }

  Engine engine;
  GameManager* run = nullptr;
  SceneObject* complete = nullptr;
  PickDropManager* stop = nullptr;
  SceneObject* area = nullptr;
  SceneObject* bus = nullptr;
  Rigidbody* busBody = nullptr;
  StopProbe* probe = nullptr;
};

TEST_F(Stop, ThePositionWindowIsAFifthOfTheAreasLocalSizeExclusive) {
  struct Row {
    float scale, offset;
    bool inside;
  };
  // The window reaches a tenth of the size to either side, a fifth in all: at scale 1 the limit is
  // 0.1 and at scale 20 it is 2, and the limit itself is outside.
  for (Row r : {Row{1, 0.09f, true}, Row{1, 0.1f, false}, Row{20, 1.99f, true}, Row{20, 2, false}}) {
    SCOPED_TRACE(testing::Message() << "scale " << r.scale << " offset " << r.offset);
    area->setLocalScale({r.scale, 1, r.scale});
    // The third offset moves along both axes at once. At 0.09 on each the bus is about 0.127 from
    // the centre and still inside, so the axes are tested separately and not by distance.
    for (Vec3 off : {Vec3{r.offset, 0, 0}, Vec3{0, 0, r.offset}, Vec3{-r.offset, 0, -r.offset}}) {
      park(off.x, off.z, 90);
      EXPECT_EQ(contains(), r.inside);
    }
    park(0, 0, 90);
    bus->translate({0, 7, 0});  // height is not tested
    EXPECT_TRUE(contains());
  }
  // With the last argument false the answer is false even at the exact centre.
  EXPECT_FALSE(stop->ColliderContainsPoint(*area, area->position(), {0, 90, 0}, false));
}

TEST(StopHeading, TheWindowIsOpenAndWrapsTheShortWayRoundNorth) {
  struct Row {
    float stop, heading;
    bool within;
  };
  // The difference is taken the short way round: 358 is 7 degrees from 5 and within 10, while 355
  // is exactly 10 from 5 and falls outside.
  for (Row r : {Row{90, 80, false}, Row{90, 100, false}, Row{90, 80.01f, true}, Row{90, 99.99f, true},
                Row{5, 358, true}, Row{5, 16, false}, Row{5, 355, false}, Row{5, 355.5f, true}, Row{5, 354.99f, false},
                Row{355, 2, true}, Row{0, 180, false}}) {
    SCOPED_TRACE(testing::Message() << "stop " << r.stop << " heading " << r.heading);
    // The row lists the stop first, but the function takes the heading first.
    EXPECT_EQ(PickDropManager::headingWithin(r.heading, r.stop, 10), r.within);
  }
}

TEST_F(Stop, ACentredBusTurnedOutOfTheWindowPassesThePositionTestWithoutParking) {
  struct Row {
    float stopYaw, busYaw;
    bool parked;
  };
  for (Row r : {Row{90, 75, false}, Row{90, 105, false}, Row{90, 85, true}, Row{5, 358, true}, Row{5, 16, false},
                Row{5, 195, false}}) {
    SCOPED_TRACE(testing::Message() << "stop " << r.stopYaw << " bus " << r.busYaw);
    stop->object().setEulerAngles({0, r.stopYaw, 0});
    park(0, 0, r.busYaw);
    log::clear();
    EXPECT_TRUE(contains());
    EXPECT_EQ(logLinesExactly("At Parked Rotation"), r.parked ? 1 : 0);
  }
}

TEST_F(Stop, APickUpBrakesTheBusAndRaisesBusStoppedOnceWhileEveryParkedFrameIsLogged) {
  stop->ispick = true;
  park(0.5f, 0, 90);
  frames(3);
  EXPECT_EQ(probe->stopped, 0);
  park(0, 0, 90);
  frames(5);
  EXPECT_EQ(probe->stopped, 1);
  EXPECT_FALSE(stop->ispick);
  EXPECT_EQ(busBody->drag, PickDropManager::kParkedDrag);
  EXPECT_EQ(logLinesExactly("At Parked Rotation"), 5);
  EXPECT_EQ(logLinesExactly("At Drop Pos"), 0);
  park(0, 0, 120);  // turned out of the window in place: not parked, not logged
  frames(2);
  park(0, 0, 90);
  frames(3);
  EXPECT_EQ(logLinesExactly("At Parked Rotation"), 8);

  stop->PickDropComplete();
  EXPECT_FLOAT_EQ(busBody->drag, 0.05f);
  EXPECT_EQ(probe->moved, 1);
  frames(2);
  EXPECT_FLOAT_EQ(busBody->drag, 0.05f);  // done: parking again brakes nothing
}

TEST_F(Stop, BothPendingInOneFramePicksFirstThenDropsAndTheDropHookRunsTheEventTwoSecondsLater) {
  const ClassInfo& cls = StopProbe::staticClass();
  stop->dropEvnt.add({&probe->object(), &cls, cls.method("DropHook"), Arg{}});
  stop->ispick = stop->isdrop = true;
  // One frame has to serve both flags.
  frames(1);
  EXPECT_EQ(probe->stopped, 1);
  EXPECT_TRUE(probe->dropPendingAtStop);  // the pick-up came before the drop-off
  EXPECT_FALSE(stop->isdrop);
  EXPECT_EQ(logLinesExactly("At Drop Pos"), 1);
  // 100 frames are 1.67 s, short of the two seconds; the next 25 bring it to 2.08 s.
  frames(100);
  EXPECT_EQ(probe->dropHooks, 0);
  frames(25);
  EXPECT_EQ(probe->dropHooks, 1);
  EXPECT_EQ(logLinesExactly("At Drop Pos"), 1);
  EXPECT_EQ(completions(), 0);  // not a level-ending stop
  // Takes the total past 12 s, beyond the ten seconds after which a level-ending stop would have
  // completed the level.
  frames(600);
  EXPECT_EQ(completions(), 0);
}

TEST_F(Stop, ALevelEndingDropOffCompletesTheLevelTenSecondsLaterEvenAfterTheBusLeft) {
  stop->isdrop = true;
  stop->levelEndDrop = true;
  frames(1);
  // The bus leaves right after the drop-off, which must not cancel the completion already under
  // way.
  park(30, 30, 0);
  frames(590);  // 9.83 s
  EXPECT_EQ(completions(), 0);
  // 605 frames after the drop-off make 10.08 s, just past the delay.
  frames(15);
  EXPECT_EQ(completions(), 1);
  EXPECT_TRUE(complete->activeSelf());
  // Makes sure world time runs during the next 700 frames. They last 11.67 s, longer than the
  // delay, so a second completion would show.
  ResumeWorld();
  frames(700);
  EXPECT_EQ(completions(), 1);
}

TEST_F(Stop, TheCountersRunPastTenForPicksAndStopAtTenForDrops) {
  // Twelve calls go two past the limit: the picks count on to 12 while the drops stay at 10.
  for (int i = 0; i < 12; ++i) {
    stop->PickCounter();
    stop->DropCounter();
  }
  SettingsStore& store = engine.store();
  EXPECT_EQ(store.getInt(keys::TenPicksCounter), 12);
  EXPECT_EQ(store.getInt(keys::TenPicksAvaiable), 1);
  EXPECT_EQ(store.getInt(keys::TenDropsCounter), 10);
  EXPECT_EQ(store.getInt(keys::TenDropsAvaiable), 1);
  EXPECT_EQ(logLinesExactly("1o Picks Counter: 12"), 1);
  EXPECT_EQ(logLinesExactly("1o Drop Counter: 10"), 1);
  // Twelve calls wrote ten lines, so a drop past the limit logs no count.
  EXPECT_EQ(logLinesWith("1o Drop Counter: "), 10);
}

TEST_F(Stop, TheAvailableFlagsWaitForTheEleventhCall) {
  // Ten calls bring both counters to ten without setting a flag; after twelve, in the test above,
  // both flags are 1.
  for (int i = 0; i < 10; ++i) {
    stop->PickCounter();
    stop->DropCounter();
  }
  EXPECT_EQ(engine.store().getInt(keys::TenPicksAvaiable), 0);
  EXPECT_EQ(engine.store().getInt(keys::TenDropsAvaiable), 0);
}

TEST_F(Stop, MissingReferencesAreNamedOnceAndABodylessVehicleStillDropsOff) {
  stop->parkingTrigger = ObjectRef();
  stop->isdrop = true;
  frames(3);
  // Without a parking area the drop-off stays pending instead of being lost, so it can still be
  // served once the area is set.
  EXPECT_TRUE(stop->isdrop);
  EXPECT_EQ(logLinesWith("BusStop PickDropManager.parkingTrigger", "refers to nothing"), 1);

  stop->parkingTrigger = area;
  // The cart stands in place and faces the right way but has no Rigidbody. There is nothing to
  // brake, which is logged once, and the drop-off still goes through.
  SceneObject* cart = engine.createObject("Cart");
  cart->setPosition(area->position());
  cart->setEulerAngles({0, 90, 0});
  stop->otherObjTrigger = cart;
  frames(2);
  EXPECT_FALSE(stop->isdrop);
  EXPECT_EQ(logLinesExactly("At Drop Pos"), 1);
  EXPECT_EQ(logLinesWith("PickDropManager.otherObjTrigger Cart has no Rigidbody"), 1);
}

TEST_F(Stop, LateCallWatchesThePlayerAndOnLevelEndWithoutARunDoesNothing) {
  stop->LateCall();
  EXPECT_EQ(stop->otherObjTrigger.get(), bus);  // nothing tagged "Player" yet
  SceneObject* walker = engine.createObject("Walker");
  walker->setTag("Player");
  stop->LateCall();
  EXPECT_EQ(stop->otherObjTrigger.get(), walker);

  // Removes the run, so OnLevelEnd has no GameManager to tell. The store belongs to the engine, so
  // completions() can still be read.
  engine.destroyImmediate(&run->object());
  stop->OnLevelEnd();
  EXPECT_EQ(completions(), 0);
}

}  // namespace
}  // namespace tw::test
