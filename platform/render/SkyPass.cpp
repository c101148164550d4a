#include "platform/render/SkyPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "platform/render/FrameCounter.h"
#include "platform/render/Pictures.h"
#include "platform/render/SkyMaterial.h"

namespace tw::render {
namespace {
// The sky is worked out at the corners of a grid of cells over the screen and blended across each cell: it
// changes slowly with the view direction, and a fragment that only passes on a colour (or reads one texel) is
// what a software renderer fills fastest. Across a 16 x 18 grid the blend stays within a few 255ths of the exact
// colour everywhere.
const char* kVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
uniform float uExposure;
uniform vec4 uTint;
out vec3 vColor;
out float vRow;
const int kColumns = 16;
const int kRows = 18;
void main() {
  // Six corners per cell, cells row by row.
  int cell = gl_VertexID / 6, corner = gl_VertexID % 6;
  int cx = cell % kColumns + ((corner == 1 || corner == 2 || corner == 4) ? 1 : 0);
  int cy = cell / kColumns + ((corner == 2 || corner == 4 || corner == 5) ? 1 : 0);
  vec2 p = vec2(float(cx) / float(kColumns), float(cy) / float(kRows)) * 2.0 - 1.0;
  vec4 n = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vec4 f = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vec3 dir = normalize(f.xyz / f.w - n.xyz / n.w);
#ifdef TEXTURED
  // Horizon at the picture's bottom row, zenith at its top; below the horizon the bottom row, darkened.
  vRow = clamp(asin(clamp(dir.y, 0.0, 1.0)) / 1.5707963, 0.01, 0.99);
  float below = dir.y < 0.0 ? mix(1.0, 0.55, clamp(-dir.y * 4.0, 0.0, 1.0)) : 1.0;
  vColor = uTint.rgb * below * uExposure;
#else
  float t = pow(abs(dir.y), uExponent);
  vColor = mix(uHorizon, dir.y >= 0.0 ? uTop : uBottom, t) * uExposure;
  vRow = 0.0;
#endif
  // On the far plane: it shows only where the scene drawn before it left the cleared depth.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kFragment = R"(
in vec3 vColor;
in float vRow;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  fragColor = vec4(texture(uTexture, vec2(0.5, vRow)).rgb * vColor, 1.0);
#else
  fragColor = vec4(vColor, 1.0);
#endif
}
)";
constexpr int kGridVertices = 16 * 18 * 6;
}  // namespace

SkyPass::~SkyPass() {
  if (vao_ && stamp_.isCurrent()) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::ensureGl(bool textured) {
  if (!vao_ || !stamp_.isCurrent()) {
    for (Program& p : programs_) p.tried = false;
    stamp_ = GlStamp::now();
    glGenVertexArrays(1, &vao_);
  }
  Program& p = programs_[textured ? 1 : 0];
  if (!p.tried) {
    p.tried = true;
    std::string fragment = std::string(textured ? "#define TEXTURED\n" : "") + kFragment;
    std::string vertex = std::string(textured ? "#define TEXTURED\n" : "") + kVertex;
    if (p.shader.build(textured ? "picture sky" : "gradient sky", vertex.c_str(), fragment.c_str())) {
      const GlShader& sh = p.shader;
      p.inverse = sh.uniform("uInverseViewProjection");
      p.top = sh.uniform("uTop"), p.horizon = sh.uniform("uHorizon"), p.bottom = sh.uniform("uBottom");
      p.exponent = sh.uniform("uExponent"), p.exposure = sh.uniform("uExposure"), p.tint = sh.uniform("uTint");
      p.texture = sh.uniform("uTexture");
    }
  }
  return vao_ && p.shader.ready();
}

void SkyPass::draw(const SkyMaterial& sky, const Mat4& viewProjection, bool depthTested) {
  unsigned texture = sky.texture.empty() ? 0 : pictureTexture(sky.texture);
  if (!ensureGl(texture != 0)) return;
  const Program& p = programs_[texture ? 1 : 0];
  p.shader.use();
  glUniformMatrix4fv(p.inverse, 1, GL_FALSE, viewProjection.inverse().m);
  glUniform3f(p.top, sky.topColor.r, sky.topColor.g, sky.topColor.b);
  glUniform3f(p.horizon, sky.horizonColor.r, sky.horizonColor.g, sky.horizonColor.b);
  glUniform3f(p.bottom, sky.bottomColor.r, sky.bottomColor.g, sky.bottomColor.b);
  glUniform1f(p.exponent, std::clamp(sky.exponent, 0.05f, 16.0f));
  glUniform1f(p.exposure, std::clamp(sky.exposure, 0.0f, 8.0f));
  glUniform4f(p.tint, sky.tint.r, sky.tint.g, sky.tint.b, sky.tint.a);
  glUniform1i(p.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  FrameCounter::texture(texture);
  if (depthTested) glEnable(GL_DEPTH_TEST);
  else glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, kGridVertices);
  FrameCounter::draw(kGridVertices / 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace tw::render
