#include "platform/render/GlContext.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/Sanitizers.h"

#if TW_ADDRESS_SANITIZER
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/core/Log.h"

namespace tw::render {
namespace {
unsigned contextGeneration = 1;
bool currentIsEs = false;

#if TW_ADDRESS_SANITIZER
// The GL driver keeps a little memory for the life of the process and is unloaded before the leak check runs,
// which then reports it as lost in an unknown module. Keeping the driver itself loaded keeps that memory
// reachable. (Pinning the libraries around it as well trips the leak checker over their thread-local data.)
int pinDriver(dl_phdr_info* info, size_t, void*) {
  const char* n = info->dlpi_name;
  if (n && (std::strstr(n, "/dri/") || std::strstr(n, "libgallium")))
    dlopen(n, RTLD_NOLOAD | RTLD_NODELETE | RTLD_LAZY);
  // Zero tells dl_iterate_phdr to go on to the next library.
  return 0;
}
#endif

// Must run before the window is created, since SDL picks the window's pixel format from these
// attributes. The reset drops what the previous attempt asked for.
void setAttributes(bool es) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the UI's masks clip with the stencil
}
}  // namespace

std::unique_ptr<GlContext> GlContext::open(const WindowSpec& want, std::string* why) {
  auto fail = [&](std::string reason) -> std::unique_ptr<GlContext> {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no video: ") + SDL_GetError());
  std::unique_ptr<GlContext> c(new GlContext());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (want.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
  if (want.resizable) flags |= SDL_WINDOW_RESIZABLE;
  std::string errors;
#ifdef __EMSCRIPTEN__
  const bool kinds[] = {true};  // a page has WebGL 2, which is OpenGL ES 3.0, and nothing else
#else
  const bool kinds[] = {want.preferEs, !want.preferEs};
#endif
  for (bool es : kinds) {
    setAttributes(es);
    c->window_ = SDL_CreateWindow(want.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, want.width,
                                  want.height, flags);
    if (!c->window_) {
      errors += std::string(errors.empty() ? "" : "; ") + "window: " + SDL_GetError();
      continue;
    }
    c->context_ = SDL_GL_CreateContext(c->window_);
    if (c->context_) {
      c->es_ = es;
      break;
    }
    errors += std::string(errors.empty() ? "" : "; ") + (es ? "OpenGL ES 3.0: " : "OpenGL 3.3 core: ") + SDL_GetError();
    SDL_DestroyWindow(c->window_);
    c->window_ = nullptr;
  }
  if (!c->context_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(errors);
  }
  c->makeCurrent();
  c->vsync_ = want.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!want.vsync) SDL_GL_SetSwapInterval(0);
#if TW_ADDRESS_SANITIZER
  dl_iterate_phdr(pinDriver, nullptr);
#endif
  ++contextGeneration;
  log::info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return c;
}

GlContext::~GlContext() {
  ++contextGeneration;
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

#ifdef __EMSCRIPTEN__
// WebGL names itself "WebKit WebGL"; the GPU or software renderer behind it is told by an extension.
EM_JS(char*, tw_unmasked_renderer, (), {
  var gl = GL.currentContext && GL.currentContext.GLctx;
  var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
  var name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : "";
  return name ? stringToNewUTF8(String(name)) : 0;
});
#endif

std::string GlContext::rendererName() const {
#ifdef __EMSCRIPTEN__
  if (char* unmasked = tw_unmasked_renderer()) {
    std::string name = unmasked;
    std::free(unmasked);
    return name;
  }
#endif
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

void GlContext::makeCurrent() {
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  currentIsEs = es_;
}

void GlContext::swap() { SDL_GL_SwapWindow(window_); }

// SDL is asked first whether video is running, so headless callers get false without a GL query.
bool GlContext::exists() { return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GL_GetCurrentContext() != nullptr; }

bool GlContext::drawableSize(int& w, int& h) {
  w = h = 0;
  if (!exists()) return false;
  SDL_Window* win = SDL_GL_GetCurrentWindow();
  if (!win) return false;
  SDL_GL_GetDrawableSize(win, &w, &h);
  return w > 0 && h > 0;
}

const char* GlContext::glslHeader() {
  // GLSL wants #version ahead of everything else, so this string goes first. ES fragment shaders
  // have no default precision for float, and ES has none for sampler2DShadow, hence the extra
  // lines.
  return currentIsEs ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
                     : "#version 330 core\n";
}

unsigned GlContext::generation() { return contextGeneration; }

GlStamp GlStamp::now() { return {GlContext::exists() ? SDL_GL_GetCurrentContext() : nullptr, contextGeneration}; }

bool GlStamp::isCurrent() const {
  // The pointer alone is not enough: a new context may get the address of a destroyed one. The
  // counter is global, so opening or destroying any GlContext makes all earlier stamps stale.
  return context && generation == contextGeneration && GlContext::exists() && SDL_GL_GetCurrentContext() == context;
}

}  // namespace tw::render

#if TW_ADDRESS_SANITIZER
// Leaks inside the system's GL and desktop-bus libraries are theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\n"
         "leak:libglapi.so\nleak:libdbus-1.so\nleak:libX11.so\n";
}
#endif
