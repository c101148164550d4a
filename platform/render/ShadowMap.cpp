#include "platform/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/FrameCounter.h"
#include "platform/render/GlTexture.h"

namespace tw::render {

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::release() {
  if (stamp_.isCurrent()) {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
  }
  fbo_ = texture_ = 0;
  size_ = 0;
}

bool ShadowMap::prepare(int size) {
  size = std::max(size, 1);
  // An unchanged size returns the earlier outcome, including a failure, without making the objects
  // again.
  if (texture_ && size_ == size && stamp_.isCurrent()) return fbo_ != 0;
  release();
  stamp_ = GlStamp::now();
  size_ = size;
  texture_ = makeTexture({.width = size, .height = size, .format = TexelFormat::Depth24, .depthCompare = true});
  fbo_ = makeFramebuffer({.depthTexture = texture_});
  return fbo_ != 0;
}

void ShadowMap::beginDrawing() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  FrameCounter::offscreenPass();
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

Mat4 ShadowMap::fit(const Mat4& cameraViewProjection, Vec3 lightTravel, int size, float reachBehind) {
  Mat4 inv = cameraViewProjection.inverse();
  Vec3 corners[8];
  Vec3 centre;
  int n = 0;
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f})
      for (float z : {-1.0f, 1.0f}) {
        // Takes the corners of the clip cube back to world space, where they outline the camera's
        // view.
        Vec4 p = inv * Vec4{x, y, z, 1};
        float w = std::fabs(p.w) > 1e-12f ? p.w : 1e-12f;
        corners[n] = {p.x / w, p.y / w, p.z / w};
        centre += corners[n++];
      }
  centre = centre / 8.0f;
  float radius = 0;
  // A sphere around the corners keeps its size when the camera turns, so the world size of a texel
  // stays the same.
  for (const Vec3& c : corners) radius = std::max(radius, distance(c, centre));
  radius = std::max(radius, 1.0f);

  Vec3 l = lightTravel.normalized();
  // The up vector must not be parallel to the light, so a nearly vertical light uses z.
  Quat rot = Quat::lookRotation(l, std::fabs(l.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0});
  // Snap the centre across the light's view to whole texels.
  Vec3 r = rot * Vec3{1, 0, 0}, u = rot * Vec3{0, 1, 0};
  // With radius 50 and size 2048 a texel is about 0.049 units. Moving in whole texels keeps shadow
  // edges from shimmering as the camera moves.
  float texel = 2 * radius / float(std::max(size, 1));
  float cx = std::floor(dot(centre, r) / texel) * texel, cy = std::floor(dot(centre, u) / texel) * texel;
  centre = r * cx + u * cy + l * dot(centre, l);

  // Starting reachBehind further back takes in casters between the light and the view; the depth
  // range grows by the same amount.
  Vec3 eye = centre - l * (radius + reachBehind);
  return Mat4::orthographic(radius, 1, 0, 2 * radius + reachBehind) * Mat4::view(eye, rot);
}

}  // namespace tw::render
