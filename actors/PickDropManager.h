// PickDropManager: one stop where the player parks a vehicle for a pick-up or a drop-off. Every frame it tests
// whether the watched vehicle stands centred in the parking area and faces the stop's way; the first time it
// does, the vehicle is braked hard (drag 30) and the pending pick-up and then drop-off are carried out once.
// A level-ending drop-off wins the level and completes it 10 s later. "At Parked Rotation" is logged once per arrival, not
// every frame of the stay. Designer-bound events call the counters and PickDropComplete, which lets the vehicle
// roll again.
#pragma once
#include "ads/RewardEvents.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class Rigidbody;

// Handlers of the stops' class-level events: a component's own operation without arguments.
using busStopped = RewardHandler<struct BusStoppedTag>;
using moveBus = RewardHandler<struct MoveBusTag>;

class PickDropManager : public Behaviour {
  TW_CLASS(PickDropManager, Behaviour)
 public:
  // Raised when a pending pick-up is carried out, and by PickDropComplete; for the whole game.
  static inline RewardEvent<busStopped> BusStopped;
  static inline RewardEvent<moveBus> MoveBus;

  bool ispick = false;          // = false; a pick-up is pending here
  bool isdrop = false;          // = false; a drop-off is pending here
  ObjectRef otherObjTrigger;    // = none; the watched vehicle, with a Rigidbody for the braking
  ObjectRef parkingTrigger;     // = none; the parking area: its position, rotation and scale are the spot
  float rotaionMargin = 10;     // = 10; half-width of the accepted heading window [Units: degrees]
  EventList dropEvnt;           // = empty; what a drop-off changes, invoked 2 s after it
  bool levelEndDrop = false;    // = false; a drop-off here completes the level 10 s later

  // The parking test, and the stop's actions the first time it passes. `area` is the parking area's frame,
  // `position` the vehicle's world position, `rotation` its Euler angles in degrees; false when not enabled.
  // Returns true for a vehicle centred in the area, whether or not it faces the stop's way.
  bool ColliderContainsPoint(const SceneObject& area, Vec3 position, Vec3 rotation, bool enabled);
  void PickDropComplete();
  void PickCounter();
  void DropCounter();
  // The drop-off's completion, 10 s after it; nothing when a goal completed the level in the wait.
  void OnLevelEnd();
  void LateCall();
  // The drop-off's hook, called by name 2 s after it: runs dropEvnt.
  void ChangeCharacterStateDrop();

  void onFrame() override;

  static constexpr float kParkedDrag = 30;
  static constexpr float kRollingDrag = 0.05f;
  static constexpr float kSpotHalfWidth = 0.1f;  // in the area's local units, exclusive
  static constexpr double kDropHookDelay = 2;
  static constexpr double kLevelEndDelay = 10;
  static constexpr int kCounterGoal = 10;

  // Whether a heading is within `margin` of the stop's heading, the short way round 0/360.
  static bool headingWithin(float heading, float stopHeading, float margin);

 private:
  bool parked = false;  // the last test found the vehicle parked here; the next one that does not ends the stay
  Rigidbody* vehicleBody() const;
  void setVehicleDrag(float drag);
  void levelWon();
};

}  // namespace tw
