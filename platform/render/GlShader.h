// GlShader: a linked GL program made from vertex and fragment bodies written in the GLSL 3.30 / ES 3.00 subset.
// The version line comes from GlContext::glslHeader(); bodies use `in`/`out`, explicit attribute locations and
// no fixed-function state.
#pragma once
#include <string>

#include "platform/render/GlContext.h"

namespace tw::render {

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Compiles and links in the current context; on failure logs the GL message with `name` and returns false.
  bool build(const std::string& name, const char* vertexBody, const char* fragmentBody);
  bool ready() const { return program_ != 0 && stamp_.isCurrent(); }
  unsigned program() const { return program_; }
  void use() const;
  // -1 when the uniform is not used by the program.
  int uniform(const char* name) const;

 private:
  void release();
  unsigned program_ = 0;
  GlStamp stamp_;
};

}  // namespace tw::render
