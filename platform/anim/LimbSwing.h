// LimbSwing: walk and run cycles from rigid parts swinging on their pivots (legs, arms, a tail, a neck). The gait
// is an integer: the value of an Animator parameter on the same object (the creature behaviours set "ABC",
// "RexAnim" and the like), or, with no parameter named, how fast the object moves (0 still, 1 walking,
// 2 running). Each gait has a swing amplitude and a rate; a change of gait eases in over a fraction of a second,
// so no part snaps.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/ObjectRef.h"

namespace tw {

// One swinging part: a child of the object by path ("LegL", "Body/Tail").
struct SwingPart {
  TW_RECORD(SwingPart)
  std::string part;        // path below the object; default none
  Vec3 axis{1, 0, 0};      // turn axis in the part's rest frame; default x (legs swing forward and back)
  float phase = 0;         // fraction of a cycle ahead of the others (0.5: the opposite leg); default 0
  float weight = 1;        // times the gait's amplitude; default 1
};

class LimbSwing : public Behaviour {
  TW_CLASS(LimbSwing, Behaviour)
 public:
  std::string parameter;                        // Animator integer choosing the gait; default none: by speed
  std::vector<float> amplitudes{3, 28, 42};     // degrees per gait 0, 1, 2, ... (the last serves above); default 3, 28, 42
  std::vector<float> rates{0.3f, 1.4f, 2.4f};   // cycles per second per gait; default 0.3, 1.4, 2.4
  float walkSpeed = 0.3f;                       // units/s from which it walks (by speed); default 0.3
  float runSpeed = 3;                           // units/s from which it runs (by speed); default 3
  std::vector<SwingPart> parts;                 // default none

  int gait() const;                             // this frame's gait
  void onStart() override;
  void onFrame() override;

 private:
  struct Bound {
    ObjectRef object;
    Quat rest;
  };
  std::vector<Bound> bound_;
  Vec3 lastPosition_;
  float speed_ = 0, amplitude_ = 0, rate_ = 0, cycle_ = 0;
};

}  // namespace tw
