#include "platform/motion/VehicleAudio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/motion/Vehicle.h"

namespace tw::motion {

TW_BIND(VehicleAudio) {
  b.field("idleVolume", &VehicleAudio::idleVolume);
  b.field("fullVolume", &VehicleAudio::fullVolume);
  b.field("fullSpeed", &VehicleAudio::fullSpeed);
  b.field("brakeClip", &VehicleAudio::brakeClip);
  b.field("brakeSpeed", &VehicleAudio::brakeSpeed);
  b.field("crashClip", &VehicleAudio::crashClip);
  b.field("crashSpeed", &VehicleAudio::crashSpeed);
}

void VehicleAudio::onFrame() {
  auto* car = object().getComponent<Vehicle>();
  auto* engine = object().getComponent<AudioSource>();
  if (!car || !engine) return;
  bool driven = car->isDriven();
  float speed = std::fabs(car->forwardSpeed());
  engine->volume = driven ? idleVolume + (fullVolume - idleVolume) * std::min(speed / std::max(fullSpeed, 0.1f), 1.0f) : 0;
  bool brakingNow = driven && Input::get().axis("Vertical") < -0.3f && car->forwardSpeed() > brakeSpeed;
  if (brakingNow && !braking_ && !brakeClip.empty()) engine->PlayOneShot(brakeClip);
  braking_ = brakingNow || (braking_ && Input::get().axis("Vertical") < -0.3f);
}

void VehicleAudio::onCollisionEnter(SceneObject&) {
  auto* car = object().getComponent<Vehicle>();
  auto* engine = object().getComponent<AudioSource>();
  double now = Engine::get().clock().time();
  if (!car || !engine || crashClip.empty() || std::fabs(car->forwardSpeed()) < crashSpeed || now - lastCrash_ < 1) return;
  lastCrash_ = now;
  engine->PlayOneShot(crashClip);
}

}  // namespace tw::motion
