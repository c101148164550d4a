// TreeSwinger: sways the direct children of its object (the trees) as if in wind. Each tree gets its own swing
// drawn around the group's settings at start; every frame its rotation follows two sine waves of the game clock:
// a tilt back and forth in the plane of its heading, and a fixed wind heading or a sideways swing.
// All fields default to 0 / false.
#pragma once
#include <vector>

#include "ambience/SwingingTree.h"
#include "platform/core/Component.h"

namespace tw {

class TreeSwinger : public Behaviour {
  TW_CLASS(TreeSwinger, Behaviour)
 public:
  float swingSpeedX = 0, swingSpeedRandomnessX = 0;            // tilt frequency (radians/s) and its spread
  float swingSpeedY = 0, swingSpeedRandomnessY = 0;            // sideways frequency (radians/s) and its spread
  float swingMaxAngleX = 0, swingMaxAngleRandomnessX = 0;      // tilt amplitude (degrees) and its spread
  float swingMaxAngleY = 0, swingMaxAngleRandomnessY = 0;      // sideways amplitude (degrees) and its spread
  float direction = 0, directionRandomness = 0;                // wind heading (degrees about up) and its spread
  bool enableYAxisSwinging = false;                            // sideways swing instead of the fixed heading

  void onStart() override;
  void onFrame() override;
  // A designer changed the settings: every tree stands straight and gets a fresh draw.
  void onValidate() override;

 private:
  SwingingTree draw(SceneObject& tree) const;

  std::vector<SwingingTree> trees;  // one per child present at start, in child order
};

}  // namespace tw
