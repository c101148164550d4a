#include "platform/render/GlShader.h"

#include <epoxy/gl.h>

#include "platform/core/Log.h"
#include "platform/render/FrameCounter.h"

namespace tw::render {
namespace {
GLuint compile(const std::string& name, GLenum kind, const char* body) {
  // GL joins the two strings, so the version header comes before the body; null lengths mean both
  // end in a zero byte.
  const char* parts[] = {GlContext::glslHeader(), body};
  GLuint s = glCreateShader(kind);
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char text[2048] = {};
    glGetShaderInfoLog(s, sizeof text - 1, nullptr, text);
    log::error("Shader \"" + name + "\" (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
               ") does not compile: " + text);
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlShader::~GlShader() { release(); }

void GlShader::release() {
  // With another context current, the same number could name a different program, so it is only
  // forgotten.
  if (program_ && stamp_.isCurrent()) glDeleteProgram(program_);
  program_ = 0;
}

bool GlShader::build(const std::string& name, const char* vertexBody, const char* fragmentBody) {
  release();
  GLuint vs = compile(name, GL_VERTEX_SHADER, vertexBody);
  // A failed vertex stage skips the fragment stage, so only the first error is logged.
  GLuint fs = vs ? compile(name, GL_FRAGMENT_SHADER, fragmentBody) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Attached shaders are only marked here; GL frees them together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[2048] = {};
    glGetProgramInfoLog(p, sizeof text - 1, nullptr, text);
    log::error("Shader \"" + name + "\" does not link: " + text);
    glDeleteProgram(p);
    return false;
  }
  program_ = p;
  stamp_ = GlStamp::now();
  return true;
}

void GlShader::use() const {
  glUseProgram(program_);
  FrameCounter::program(program_);
}

int GlShader::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace tw::render
