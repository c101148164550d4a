#include "platform/render/SpriteBatch.h"

#include "platform/render/FrameCounter.h"
#include <epoxy/gl.h>

namespace tw::render {
namespace {
const char* kVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The soft dot fades with distance from the quad's centre: halfway to the edge f is 0.5 and alpha
// is scaled by 0.5 * 0.5 * 1.6 = 0.4. Nearly invisible pixels are dropped before blending.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uLook;  // 0 plain, 1 picture, 2 coverage in red, 3 soft dot
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uLook == 1) c *= texture(uTexture, vUv);
  else if (uLook == 2) c.a *= texture(uTexture, vUv).r;
  else if (uLook == 3) {
    float f = clamp(1.0 - length(vUv * 2.0 - 1.0), 0.0, 1.0);
    c.a *= min(f * f * 1.6, 1.0);
  }
  if (c.a <= 0.003) discard;
  fragColor = c;
}
)";
}  // namespace

SpriteBatch::~SpriteBatch() {
  if (stamp_.isCurrent()) {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
  }
}

void SpriteBatch::quad(const Vec3 c[4], const Vec2 uv[4], Color color, SpriteLook look, unsigned texture) {
  // Without a texture these looks have nothing to sample, so the quad is drawn in its plain
  // colour.
  if ((look == SpriteLook::Picture || look == SpriteLook::Coverage) && !texture) look = SpriteLook::Plain;
  // Only the last run is compared, which keeps the blending order: textures A, B, A make three
  // runs, not two.
  if (runs_.empty() || runs_.back().look != look || runs_.back().texture != texture)
    runs_.push_back({look, texture, int(vertices_.size()), 0});
  // Two triangles share the diagonal from corner 0 to corner 2.
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({c[i], uv[i], color});
  runs_.back().count += 6;
}

bool SpriteBatch::ensureGl() {
  if (vao_ && stamp_.isCurrent() && shader_.ready()) return true;
  vao_ = vbo_ = 0;
  if (!shader_.build("sprites", kVertex, kFragment)) return false;
  stamp_ = GlStamp::now();
  uViewProjection_ = shader_.uniform("uViewProjection");
  uLook_ = shader_.uniform("uLook");
  uTexture_ = shader_.uniform("uTexture");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  // The vertex array records the attribute layout along with the buffer bound at each pointer
  // call, so both are bound first.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return true;
}

void SpriteBatch::flush(const Mat4& viewProjection) {
  if (vertices_.empty() || !ensureGl()) {
    vertices_.clear();
    runs_.clear();
    return;
  }
  shader_.use();
  glUniformMatrix4fv(uViewProjection_, 1, GL_FALSE, viewProjection.m);
  glUniform1i(uTexture_, 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  for (const Run& r : runs_) {
    glUniform1i(uLook_, int(r.look));
    glBindTexture(GL_TEXTURE_2D, r.texture);
    FrameCounter::texture(r.texture);
    glDrawArrays(GL_TRIANGLES, r.first, r.count);
    FrameCounter::draw(r.count / 3);
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  vertices_.clear();
  runs_.clear();
}

}  // namespace tw::render
