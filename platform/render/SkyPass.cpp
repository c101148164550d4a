/*
 * Paints the sky behind a finished scene with one screen-covering triangle whose pixels each work
 * out their own view direction. The draw call first makes sure the shader and vertex array exist
 * for the current GL context, then uploads the material's values and picks gradient or picture. It
 * relies on the scene's depth being in the target already, and it leaves depth testing on with
 * culling and blending off.
 */
#include "platform/render/SkyPass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/render/Pictures.h"
#include "platform/render/SkyMaterial.h"

namespace tw::render {
namespace {
// Vertex numbers 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), so no vertex buffer is
// needed.
const char* kVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vNear;
out vec3 vFar;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 n = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 f = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vNear = n.xyz / n.w;
  vFar = f.xyz / f.w;
  // On the far plane: it shows only where the scene drawn before it left the cleared depth.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragment = R"(
in vec3 vNear;
in vec3 vFar;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
uniform float uExposure;
uniform vec4 uTint;
uniform int uUseTexture;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vFar - vNear);
  vec3 c;
  if (uUseTexture == 1) {
    // Horizon at the picture's bottom row, zenith at its top; below the horizon the bottom row, darkened.
    float v = asin(clamp(dir.y, 0.0, 1.0)) / 1.5707963;
    c = texture(uTexture, vec2(0.5, clamp(v, 0.01, 0.99))).rgb * uTint.rgb;
    if (dir.y < 0.0) c *= mix(1.0, 0.55, clamp(-dir.y * 4.0, 0.0, 1.0));
  } else {
    float t = pow(abs(dir.y), uExponent);
    c = mix(uHorizon, dir.y >= 0.0 ? uTop : uBottom, t);
  }
  fragColor = vec4(c * uExposure, 1.0);
}
)";
}  // namespace

SkyPass::~SkyPass() {
  if (vao_ && stamp_.isCurrent()) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::ensureGl() {
  if (vao_ && stamp_.isCurrent() && shader_.ready()) return true;
  // The old name is dropped without a delete, because it may belong to a context that is gone.
  vao_ = 0;
  if (!shader_.build("sky", kVertex, kFragment)) return false;
  stamp_ = GlStamp::now();
  glGenVertexArrays(1, &vao_);
  uInverse_ = shader_.uniform("uInverseViewProjection");
  uTop_ = shader_.uniform("uTop"), uHorizon_ = shader_.uniform("uHorizon"), uBottom_ = shader_.uniform("uBottom");
  uExponent_ = shader_.uniform("uExponent"), uExposure_ = shader_.uniform("uExposure"), uTint_ = shader_.uniform("uTint");
  uUseTexture_ = shader_.uniform("uUseTexture"), uTexture_ = shader_.uniform("uTexture");
  return true;
}

void SkyPass::draw(const SkyMaterial& sky, const Mat4& viewProjection) {
  if (!ensureGl()) return;
  // A picture that yields texture 0 falls back to the gradient, as an empty name does.
  unsigned texture = sky.texture.empty() ? 0 : pictureTexture(sky.texture);
  shader_.use();
  glUniformMatrix4fv(uInverse_, 1, GL_FALSE, viewProjection.inverse().m);
  glUniform3f(uTop_, sky.topColor.r, sky.topColor.g, sky.topColor.b);
  glUniform3f(uHorizon_, sky.horizonColor.r, sky.horizonColor.g, sky.horizonColor.b);
  glUniform3f(uBottom_, sky.bottomColor.r, sky.bottomColor.g, sky.bottomColor.b);
  glUniform1f(uExponent_, std::clamp(sky.exponent, 0.05f, 16.0f));
  glUniform1f(uExposure_, std::clamp(sky.exposure, 0.0f, 8.0f));
  glUniform4f(uTint_, sky.tint.r, sky.tint.g, sky.tint.b, sky.tint.a);
  glUniform1i(uUseTexture_, texture ? 1 : 0);
  glUniform1i(uTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glEnable(GL_DEPTH_TEST);
  // The triangle lies exactly at the cleared depth of 1, so a strict "less" test would reject it
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Depth writes must come back on, since the mask also blocks later depth clears.
  glDepthMask(GL_TRUE);
}

}  // namespace tw::render
