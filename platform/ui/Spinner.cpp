/*
 * Adds a turn in real seconds to the z angle each frame; fmod keeps it within one full circle.
 */
#include "platform/ui/Spinner.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace tw {

TW_BIND(Spinner) { b.field("degreesPerSecond", &Spinner::degreesPerSecond); }

void Spinner::onFrame() {
  Vec3 e = object().localEulerAngles();
  float turn = std::fmod(e.z + degreesPerSecond * float(Engine::get().clock().realDeltaTime()), 360.0f);
  object().setLocalEulerAngles({e.x, e.y, turn});
}

}  // namespace tw
