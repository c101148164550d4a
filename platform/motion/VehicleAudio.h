// VehicleAudio: what a driven vehicle sounds like. The looping engine AudioSource on the same object grows
// louder with speed while the player drives (silent otherwise); braking hard at speed squeals once per press;
// striking something at speed crashes (at most once a second).
#pragma once
#include <string>

#include "platform/core/Component.h"

namespace tw::motion {

class VehicleAudio : public Behaviour {
  TW_CLASS(VehicleAudio, Behaviour)
 public:
  float idleVolume = 0.25f;        // engine volume standing still while driven; default 0.25
  float fullVolume = 0.9f;         // at fullSpeed and above; default 0.9
  float fullSpeed = 18;            // units/s; default 18
  std::string brakeClip = "brake.wav";  // default "brake.wav"
  float brakeSpeed = 6;            // units/s above which braking squeals; default 6
  std::string crashClip = "crash.wav";  // default "crash.wav"
  float crashSpeed = 4;            // units/s above which a collision crashes; default 4

  void onFrame() override;
  void onCollisionEnter(SceneObject& other) override;

 private:
  bool braking_ = false;
  double lastCrash_ = -10;
};

}  // namespace tw::motion
