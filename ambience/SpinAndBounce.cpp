/*
 * Spins the object and moves it by a small sine step each frame, both timed by the game clock.
 */
#include "ambience/SpinAndBounce.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace tw {

TW_BIND(SpinAndBounce) {
  b.field("spinRate", &SpinAndBounce::spinRate);
  b.field("bounceAmount", &SpinAndBounce::bounceAmount);
  b.field("bounceSpeed", &SpinAndBounce::bounceSpeed);
}

void SpinAndBounce::onFrame() {
  const Clock& clock = Engine::get().clock();
  SceneObject& o = object();
  o.rotate(Vec3::up(), spinRate * float(clock.deltaTime()));
  // With the default settings a step peaks at 0.25 / 100 = 0.0025 units.
  float step = std::sin(float(clock.time()) * bounceSpeed) * bounceAmount / 100;
  o.translate(o.up() * step);
}

}  // namespace tw
