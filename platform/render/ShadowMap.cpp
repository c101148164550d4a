#include "platform/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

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
  if (texture_ && size_ == size && stamp_.isCurrent()) return fbo_ != 0;
  release();
  stamp_ = GlStamp::now();
  size_ = size;
  GLint previousFbo = 0, previousTexture = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFbo);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previousFbo));
  glBindTexture(GL_TEXTURE_2D, GLuint(previousTexture));
  if (!complete) {
    glDeleteFramebuffers(1, &fbo_);
    fbo_ = 0;
  }
  return fbo_ != 0;
}

void ShadowMap::beginDrawing() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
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
        Vec4 p = inv * Vec4{x, y, z, 1};
        float w = std::fabs(p.w) > 1e-12f ? p.w : 1e-12f;
        corners[n] = {p.x / w, p.y / w, p.z / w};
        centre += corners[n++];
      }
  centre = centre / 8.0f;
  float radius = 0;
  for (const Vec3& c : corners) radius = std::max(radius, distance(c, centre));
  radius = std::max(radius, 1.0f);

  Vec3 l = lightTravel.normalized();
  Quat rot = Quat::lookRotation(l, std::fabs(l.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0});
  // Snap the centre across the light's view to whole texels.
  Vec3 r = rot * Vec3{1, 0, 0}, u = rot * Vec3{0, 1, 0};
  float texel = 2 * radius / float(std::max(size, 1));
  float cx = std::floor(dot(centre, r) / texel) * texel, cy = std::floor(dot(centre, u) / texel) * texel;
  centre = r * cx + u * cy + l * dot(centre, l);

  Vec3 eye = centre - l * (radius + reachBehind);
  return Mat4::orthographic(radius, 1, 0, 2 * radius + reachBehind) * Mat4::view(eye, rot);
}

}  // namespace tw::render
