// FollowCamera: a third-person camera that trails the player: the vehicle the player sits in, else the
// object tagged "Player" (or an explicit target). It moves after all frame updates, so it sees this frame's
// placement of what it follows.
//
// Behind a vehicle it keeps to the vehicle's heading. On foot it keeps a bearing of its own: a rider that walks
// back towards it or sideways (camera-relative walking) moves that way on screen while the view stays put, and
// only a rider moving away from it, within kSwingCone of its view, draws the view round behind its path at
// turnRate. The view never tilts more than maxPitch from level, so the horizon stays on screen. Whatever stands
// between the target and the camera (a hill, a building) pulls the camera in front of it; a body that moves (a
// creature) is looked over from riseOver higher where that view is clear, else pulled in front of too, so the
// camera never ends up inside it.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"

namespace tw {
struct RaycastHit;
}  // namespace tw

namespace tw::motion {

class FollowCamera : public Behaviour {
  TW_CLASS(FollowCamera, Behaviour)
 public:
  ObjectRef target;          // what to follow; empty = the driven vehicle, else the "Player"
  float distance = 7;        // = 7: units behind the target
  float height = 3.5f;       // = 3.5: units above the target
  float lookHeight = 1.2f;   // = 1.2: the point looked at, above the target's origin
  float followRate = 6;      // = 6: 1/s, how fast it closes the gap (0 snaps)
  float turnRate = 2;        // = 2: 1/s, how fast the view swings behind a rider walking away from it (0 snaps)
  float maxPitch = 25;       // = 25: degrees the view may tilt from level; under half the field of view keeps
                             // the horizon in the picture [0..89]
  float clearance = 0.4f;    // = 0.4: units kept between the camera and a hill or wall between it and the target
  // While it follows the driven vehicle: units behind and above it, so a long vehicle stays in view; 0 (the
  // default) uses distance and height.
  float vehicleDistance = 0;
  float vehicleHeight = 0;
  float riseOver = 3;        // = 3: units the camera rises to look over a moving body in its way (0: never)

  // Degrees off the view within which a rider's heading swings the view behind it.
  static constexpr float kSwingCone = 60;

  void onStart() override;
  void onAfterFrame() override;
  SceneObject* currentTarget() const;
  // The bearing the camera looks along, degrees about y (0 is +z).
  float bearing() const { return bearing_; }

 private:
  void moveTowards(SceneObject& t, float blend, float turnBlend);
  void look(Vec3 at, bool alongBearing);
  void keepInView(SceneObject& t);
  bool blocked(const SceneObject& t, Vec3 at, Vec3 to, RaycastHit& hit) const;
  bool followsVehicle(const SceneObject& t) const;

  float bearing_ = 0;
  Vec3 lastTargetPosition_;  // where the target was at the last move, to see which way it walks
  float raised_ = 0;         // units it rose this frame to look over a moving body
};

}  // namespace tw::motion
