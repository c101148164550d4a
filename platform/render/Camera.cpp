#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace tw {

TW_BIND(Camera) {
  b.field("fieldOfView", &Camera::fieldOfView);
  b.field("orthographic", &Camera::orthographic);
  b.field("orthographicSize", &Camera::orthographicSize);
  b.field("nearClip", &Camera::nearClip);
  b.field("farClip", &Camera::farClip);
  b.field("cullingMask", &Camera::cullingMask);
  b.field("depth", &Camera::depth);
  b.field("clearFlags", &Camera::clearFlags);
  b.field("clearColor", &Camera::clearColor);
  b.field("targetTexture", &Camera::targetTexture);
}

void Camera::onCreated() { render::RenderSystem::get(); }

// Asked every physics step: the tag index answers the usual single camera without a walk or an allocation.
Camera* Camera::main() {
  Engine& e = Engine::get();
  if (SceneObject* only = e.findByTag("MainCamera")) {
    if (auto* c = only->getComponent<Camera>(); c && c->enabled()) return c;
  }
  // Reached when the quick lookup finds no object, or one without an enabled camera; another
  // object with the same tag, or a second camera on the same one, may still serve.
  for (SceneObject* o : e.findAllByTag("MainCamera"))
    for (auto& comp : o->components())
      if (comp->classInfo().isA(Camera::staticClass()) && comp->enabled()) return static_cast<Camera*>(comp.get());
  return nullptr;
}

int Camera::pixelWidth() const {
  if (targetTexture) return std::max(1, targetTexture->width);
  return std::max(1, Engine::get().app().screenWidth);
}

int Camera::pixelHeight() const {
  if (targetTexture) return std::max(1, targetTexture->height);
  return std::max(1, Engine::get().app().screenHeight);
}

float Camera::aspect() const { return float(pixelWidth()) / float(pixelHeight()); }

// Only position and rotation enter, so scaling the object does not alter the view.
render::Mat4 Camera::viewMatrix() const { return render::Mat4::view(object().position(), object().rotation()); }

render::Mat4 Camera::projectionMatrix(float a) const {
  // Keeps the near plane above zero and the far plane beyond it, since equal planes would make the
  // projection divide by zero.
  float n = std::max(nearClip, 1e-4f), f = std::max(farClip, n + 1e-3f);
  if (orthographic) return render::Mat4::orthographic(std::max(orthographicSize, 1e-4f), a, n, f);
  return render::Mat4::perspective(std::clamp(fieldOfView, 1.0f, 179.0f), a, n, f);
}

Camera::ScreenProjection Camera::screenProjection() const {
  return {viewMatrix(), projectionMatrix(), float(pixelWidth()), float(pixelHeight())};
}

Vec3 Camera::ScreenProjection::toViewport(Vec3 world) const {
  Vec3 v = view.transformPoint(world);
  float ahead = -v.z;
  render::Vec4 clip = projection * render::Vec4{v.x, v.y, v.z, 1};
  float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {0.5f + 0.5f * clip.x / w, 0.5f + 0.5f * clip.y / w, ahead};
}

Vec3 Camera::ScreenProjection::toScreen(Vec3 world) const {
  Vec3 v = toViewport(world);
  return {v.x * width, v.y * height, v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  return ScreenProjection{viewMatrix(), projectionMatrix(), 0, 0}.toViewport(world);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return screenProjection().toScreen(world); }

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  float nx = 2 * s.x / float(pixelWidth()) - 1, ny = 2 * s.y / float(pixelHeight()) - 1;
  // Half the picture's height in world units at depth z: with a 60 degree view and z = 10 it is
  // about 5.77. At z = 0 a perspective camera returns its own position for every pixel.
  float hh = orthographic ? std::max(orthographicSize, 1e-4f)
                          : s.z * std::tan(std::clamp(fieldOfView, 1.0f, 179.0f) * kDegToRad * 0.5f);
  Vec3 local{nx * hh * aspect(), ny * hh, s.z};
  const SceneObject& o = object();
  return o.position() + o.rotation() * local;
}

}  // namespace tw
