#include "platform/ui/UiBatch.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace tw {
namespace {
// The shader bodies; the version line (330 core or 300 es) goes in front.
const char* kVertexBody = R"(
in vec2 aPos;
in vec2 aUV;
in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);
  gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
const char* kFragmentBody = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaCut;
out vec4 oColor;
void main() {
  vec4 t = texture(uTexture, vUV);
  if (t.a < uAlphaCut) discard;
  oColor = t * vColor;
}
)";
// A mask's shape is where its picture is at least half opaque (whatever the image's colour).
constexpr float kMaskAlphaCut = 0.5f;

bool isGles() {
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return v && std::strncmp(v, "OpenGL ES", 9) == 0;
}

GLuint compile(GLenum kind, const char* body, std::string& error) {
  std::string src = isGles() ? "#version 300 es\nprecision mediump float;\n" : "#version 330 core\n";
  src += body;
  GLuint s = glCreateShader(kind);
  const char* p = src.c_str();
  glShaderSource(s, 1, &p, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

UiBatch::~UiBatch() {
  if (!program_ || SDL_GL_GetCurrentContext() != context_) return;  // the context took its objects with it
  for (GLuint t : textures_) glDeleteTextures(1, &t);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteProgram(program_);
}

bool UiBatch::init() {
  if (program_) return true;
  if (failed_) return false;
  std::string error;
  GLuint vs = compile(GL_VERTEX_SHADER, kVertexBody, error);
  GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, kFragmentBody, error) : 0;
  if (!vs || !fs) {
    log::error("UI drawing: shader does not compile: " + error);
    if (vs) glDeleteShader(vs);
    failed_ = true;
    return false;
  }
  GLuint prog = glCreateProgram();
  glAttachShader(prog, vs);
  glAttachShader(prog, fs);
  glBindAttribLocation(prog, 0, "aPos");
  glBindAttribLocation(prog, 1, "aUV");
  glBindAttribLocation(prog, 2, "aColor");
  glLinkProgram(prog);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(prog, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(prog, sizeof log, nullptr, log);
    log::error(std::string("UI drawing: shader does not link: ") + log);
    glDeleteProgram(prog);
    failed_ = true;
    return false;
  }
  program_ = prog;
  context_ = SDL_GL_GetCurrentContext();
  screenLoc_ = glGetUniformLocation(prog, "uScreen");
  alphaCutLoc_ = glGetUniformLocation(prog, "uAlphaCut");
  textureLoc_ = glGetUniformLocation(prog, "uTexture");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, r)));
  glBindVertexArray(0);

  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = makeTexture(1, 1, white, false);
  textures_.pop_back();  // freed on its own

  // Masks need stencil bits in the framebuffer the window gives us.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
  GLint bits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
  if (glGetError() != GL_NO_ERROR) bits = 0;
  stencilBits_ = bits;
  if (!bits) log::warning("UI drawing: the window has no stencil buffer; masks do not clip");
  return true;
}

unsigned UiBatch::makeTexture(int width, int height, const uint8_t* rgba, bool mipmaps) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  textures_.push_back(t);
  return t;
}

unsigned UiBatch::makeAtlasTexture(int size, int maxLevel) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  std::vector<uint8_t> clear(size_t(size) * size_t(size) * 4, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, maxLevel);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  textures_.push_back(t);
  return t;
}

void UiBatch::updateTexture(unsigned texture, int x, int y, int width, int height, const uint8_t* rgba) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void UiBatch::rebuildMipmaps(unsigned texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glGenerateMipmap(GL_TEXTURE_2D);
}

void UiBatch::deleteTexture(unsigned texture) {
  auto it = std::find(textures_.begin(), textures_.end(), texture);
  if (it == textures_.end()) return;
  glDeleteTextures(1, &texture);
  textures_.erase(it);
}

void UiBatch::begin(int screenWidth, int screenHeight, int framebufferWidth, int framebufferHeight) {
  screenW_ = std::max(1, screenWidth);
  screenH_ = std::max(1, screenHeight);
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  state_ = State{white_, 0, 0, true};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, framebufferWidth, framebufferHeight);
}

void UiBatch::switchState(const State& s) { state_ = s; }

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
  for (uint32_t i = 1; i + 1 < count; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
  runs_.back().indexCount += uint32_t(3 * (count - 2));
}

void UiBatch::quad(const Vec2 p[4], const Vec2 uv[4], Color color) { fan(p, uv, 4, color); }

int UiBatch::end() {
  if (!program_) return 0;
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
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glEnable(GL_STENCIL_TEST);
  }
  glUseProgram(program_);
  glUniform2f(screenLoc_, float(screenW_), float(screenH_));
  glUniform1i(textureLoc_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(UiVertex)), vertices_.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint32_t)), indices_.data(), GL_STREAM_DRAW);
  for (const Run& run : runs_) {
    if (run.indexCount == 0) continue;
    const State& s = run.state;
    bool maskWrite = s.stencilOp != 0;
    if (stencil) {
      glStencilFunc(GL_EQUAL, s.stencilRef, 0xFF);
      glStencilOp(GL_KEEP, GL_KEEP, s.stencilOp > 0 ? GL_INCR : s.stencilOp < 0 ? GL_DECR : GL_KEEP);
    } else if (maskWrite && !s.colorWrite) {
      continue;  // without a stencil a hidden mask shape has nothing to do
    }
    GLboolean c = s.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(c, c, c, c);
    glUniform1f(alphaCutLoc_, maskWrite ? kMaskAlphaCut : -1.0f);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    glDrawElements(GL_TRIANGLES, GLsizei(run.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(uintptr_t(run.firstIndex) * sizeof(uint32_t)));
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
