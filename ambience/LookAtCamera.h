// LookAtCamera: turns an object's forward axis toward a camera (world up kept up), then applies an extra turn
// in the object's own frame. Once, on its first frame (then it switches itself off), or every frame.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/render/Camera.h"

namespace tw {

class LookAtCamera : public Behaviour {
  TW_CLASS(LookAtCamera, Behaviour)
 public:
  Ref<Camera> targetCamera;  // = none: the main camera, taken at start
  bool alwaysLookAt = false; // = false: face the camera once per enabling; true: every frame
  Vec3 offsetRotation;       // = (0, 0, 0) Euler degrees applied after facing; (0, 180, 0) faces away

  void onStart() override;
  void onFrame() override;
};

}  // namespace tw
