#include "platform/ui/UiBatch.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/FrameCounter.h"
#include "platform/render/GlTexture.h"

namespace tw {
namespace {
// Positions count from the top left in uScreen's units, so y is flipped: on an 800 by 600 screen
// (0, 0) maps to (-1, 1). Colour is multiplied by alpha here to suit the blend function in end().
const char* kVertexBody = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
// Plain pictures and mask shapes have programs of their own: without a discard, and with the stencil test off
// outside masks, the software renderer fills and blends the plain ones on its fast path.
const char* kFragmentBody = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
  oColor = texture(uTexture, vUV) * vColor;
}
)";
// A mask's shape is where its picture is at least half opaque (whatever the image's colour).
const char* kMaskFragmentBody = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
  vec4 t = texture(uTexture, vUV);
  if (t.a < 0.5) discard;
  oColor = t * vColor;
}
)";
}  // namespace

UiBatch::~UiBatch() { release(); }

void UiBatch::release() {
  if (stamp_.isCurrent()) {  // a lost context took its objects with it
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
  }
  vao_ = vbo_ = ibo_ = white_ = 0;
  stamp_ = {};
}

bool UiBatch::init() {
  if (ready() && stamp_.isCurrent()) return true;
  // A failed shader build is not tried again, while a missing context only means not yet.
  if (failed_ || !render::GlContext::exists()) return false;
  release();
  if (!shader_.build("UI", kVertexBody, kFragmentBody) || !maskShader_.build("UI mask", kVertexBody, kMaskFragmentBody)) {
    failed_ = true;
    return false;
  }
  stamp_ = render::GlStamp::now();
  ++builds_;

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array records this binding, so it must be bound first.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, r)));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = render::makeTexture({.pixels = white});

  // Masks need stencil bits in the framebuffer the window gives us.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Old errors are drained so that the check below sees only the query's own; the cap ends the
  // loop if errors keep coming.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
  GLint bits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
  if (glGetError() != GL_NO_ERROR) bits = 0;
  if (!bits && builds_ == 1) log::warning("UI drawing: the window has no stencil buffer; masks do not clip");
  stencilBits_ = bits;
  return true;
}

void UiBatch::begin(int screenWidth, int screenHeight, int framebufferWidth, int framebufferHeight) {
  screenW_ = std::max(1, screenWidth);
  screenH_ = std::max(1, screenHeight);
  framebufferW_ = std::max(1, framebufferWidth);
  framebufferH_ = std::max(1, framebufferHeight);
  maskBounds_[0] = maskBounds_[1] = std::numeric_limits<float>::max();
  maskBounds_[2] = maskBounds_[3] = std::numeric_limits<float>::lowest();
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  state_ = State{white_, 0, 0, true};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, framebufferWidth, framebufferHeight);
}

void UiBatch::switchState(const State& s) { state_ = s; }

void UiBatch::clearStencilUnderMasks() {
  // The stencil is tested only where masks and their children draw, so only there must it start at 0; whatever
  // it holds elsewhere is never read. A whole-window clear would cost a software renderer a pass over every pixel.
  if (maskBounds_[0] > maskBounds_[2] || maskBounds_[1] > maskBounds_[3]) return;
  float kx = float(framebufferW_) / float(screenW_), ky = float(framebufferH_) / float(screenH_);
  int x0 = std::max(0, int(std::floor(maskBounds_[0] * kx)) - 1);
  int x1 = std::min(framebufferW_, int(std::ceil(maskBounds_[2] * kx)) + 1);
  // Screen rows run down, framebuffer rows up.
  int y0 = std::max(0, int(std::floor(float(framebufferH_) - maskBounds_[3] * ky)) - 1);
  int y1 = std::min(framebufferH_, int(std::ceil(float(framebufferH_) - maskBounds_[1] * ky)) + 1);
  if (x1 <= x0 || y1 <= y0) return;
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

void UiBatch::setTexture(unsigned texture) {
  State s = state_;
  s.texture = texture ? texture : white_;
  switchState(s);
}

void UiBatch::setMaskLevel(int maskLevel) {
  State s = state_;
  s.stencilRef = maskLevel;
  s.stencilOp = 0;
  s.colorWrite = true;
  switchState(s);
}

void UiBatch::writeMask(int level, bool push, bool visible) {
  State s = state_;
  // A push at level 0 raises pixels from 0 to 1, and content inside is then drawn with
  // setMaskLevel(1). The pop at level 0 must match those 1s to lower them back to 0, so push and
  // pop need the same shape and level.
  s.stencilRef = push ? level : level + 1;
  s.stencilOp = push ? 1 : -1;
  s.colorWrite = visible && push;
  switchState(s);
}

namespace {
uint8_t channel(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
}  // namespace

void UiBatch::fan(const Vec2* points, const Vec2* uvs, size_t count, Color color) {
  if (count < 3) return;
  if (runs_.empty() || !(runs_.back().state == state_))
    runs_.push_back({state_, uint32_t(indices_.size()), 0});
  uint32_t base = uint32_t(vertices_.size());
  uint8_t r = channel(color.r), g = channel(color.g), b = channel(color.b), a = channel(color.a);
  for (size_t i = 0; i < count; ++i) vertices_.push_back({points[i].x, points[i].y, uvs[i].x, uvs[i].y, r, g, b, a});
  if (state_.usesStencil())
    for (size_t i = 0; i < count; ++i) {
      maskBounds_[0] = std::min(maskBounds_[0], points[i].x), maskBounds_[1] = std::min(maskBounds_[1], points[i].y);
      maskBounds_[2] = std::max(maskBounds_[2], points[i].x), maskBounds_[3] = std::max(maskBounds_[3], points[i].y);
    }
  for (uint32_t i = 1; i + 1 < count; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
  runs_.back().indexCount += uint32_t(3 * (count - 2));
}

void UiBatch::quad(const Vec2 p[4], const Vec2 uv[4], Color color) { fan(p, uv, 4, color); }

int UiBatch::end() {
  if (!ready()) return 0;
  int calls = 0;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  bool stencil = stencilBits_ > 0;
  if (stencil) {
    glStencilMask(0xFF);
    clearStencilUnderMasks();
  }
  for (const render::GlShader* program : {&maskShader_, &shader_}) {
    program->use();
    glUniform2f(program->uniform("uScreen"), float(screenW_), float(screenH_));
    glUniform1i(program->uniform("uTexture"), 0);
  }
  const render::GlShader* current = &shader_;
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(UiVertex)), vertices_.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint32_t)), indices_.data(), GL_STREAM_DRAW);
  // Stepping a mask back matters only to what reads the stencil after it: the last steps of a frame are left out.
  size_t lastReader = 0;
  for (size_t i = 0; i < runs_.size(); ++i)
    if (runs_[i].state.usesStencil() && runs_[i].state.stencilOp >= 0) lastReader = i;
  for (size_t i = 0; i < runs_.size(); ++i) {
    const Run& run = runs_[i];
    if (run.indexCount == 0) continue;
    const State& s = run.state;
    bool maskWrite = s.stencilOp != 0;
    if (s.stencilOp < 0 && i > lastReader) continue;
    if (stencil) {
      // Outside every mask the stencil is not tested, whatever it holds there.
      bool test = s.usesStencil();
      if (test) glEnable(GL_STENCIL_TEST);
      else glDisable(GL_STENCIL_TEST);
      glStencilFunc(GL_EQUAL, s.stencilRef, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, s.stencilOp > 0 ? GL_INCR : s.stencilOp < 0 ? GL_DECR : GL_KEEP);
    } else if (maskWrite && !s.colorWrite) {
      continue;  // without a stencil a hidden mask shape has nothing to do
    }
    const render::GlShader* program = maskWrite ? &maskShader_ : &shader_;
    if (program != current) (current = program)->use();
    GLboolean c = s.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(c, c, c, c);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    render::FrameCounter::texture(s.texture);
    glDrawElements(GL_TRIANGLES, GLsizei(run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(uintptr_t(run.firstIndex) * sizeof(uint32_t)));
    render::FrameCounter::draw(run.indexCount / 3);
    ++calls;
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glUseProgram(0);
  return calls;
}

}  // namespace tw
