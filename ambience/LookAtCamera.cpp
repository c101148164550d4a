/*
 * Turns the object to face a camera, then switches itself off unless it is set to keep tracking.
 */
#include "ambience/LookAtCamera.h"

#include "platform/core/SceneObject.h"

namespace tw {

TW_BIND(LookAtCamera) {
  b.field("targetCamera", &LookAtCamera::targetCamera);
  b.field("alwaysLookAt", &LookAtCamera::alwaysLookAt);
  b.field("offsetRotation", &LookAtCamera::offsetRotation);
}

void LookAtCamera::onStart() {
  if (!targetCamera) targetCamera = Camera::main();
}

void LookAtCamera::onFrame() {
  Camera* camera = targetCamera.get();
  if (!camera) return;  // no camera to face: nothing to do, and nothing worth reporting
  SceneObject& o = object();
  Vec3 toCamera = camera->object().position() - o.position();
  // The offset is the right-hand factor, so it turns within the frame that already faces the
  // camera, not about the world axes.
  o.setRotation(Quat::lookRotation(toCamera) * Quat::euler(offsetRotation));
  if (!alwaysLookAt) SetEnabled(false);
}

}  // namespace tw
