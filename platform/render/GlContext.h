// GlContext: the window and OpenGL context the game draws into, and the queries the render and UI systems use
// to know whether there is one (headless runs have none and make no GL calls).
// A desktop OpenGL 3.3 core context is asked for first, an OpenGL ES 3.0 one second. Shaders are written in the
// common subset: the body is the same, only glslHeader() differs.
#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace tw::render {

struct WindowSpec {
  std::string title = "Tarnwick";
  int width = 1280, height = 720;  // screen coordinates [Limit: >= 1]; default 1280 x 720
  bool visible = true;             // false: a hidden window, for tests and benchmarks; default true
  bool resizable = true;           // default true
  bool vsync = true;               // swap at the display's rate; default true
  bool preferEs = false;           // ask for OpenGL ES 3.0 first, as a phone has (tests of the subset); default false
};

class GlContext {
 public:
  // Opens the window and makes its context current. Null, with the reason in `why`, when either fails.
  static std::unique_ptr<GlContext> open(const WindowSpec& want, std::string* why = nullptr);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  SDL_Window* window() const { return window_; }
  bool isEs() const { return es_; }
  bool vsyncOn() const { return vsync_; }   // the swap interval was accepted
  std::string rendererName() const;          // GL_RENDERER of the context, "llvmpipe (LLVM 15.0.6, 256 bits)"
  void makeCurrent();
  void swap();

  // Whether a GL context is current on this thread.
  static bool exists();
  // The current context's drawable size in pixels; false (and zeros) without a context.
  static bool drawableSize(int& width, int& height);
  // "#version 330 core" or "#version 300 es" plus default precisions, ending in a newline.
  static const char* glslHeader();
  // Counts contexts made and destroyed here, so a GL name kept across contexts is known to be stale.
  static unsigned generation();

 private:
  GlContext() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool es_ = false;
  bool vsync_ = false;
};

// Marks which context a GL name belongs to; a name from another (or a destroyed) context is not deleted.
struct GlStamp {
  void* context = nullptr;
  unsigned generation = 0;
  static GlStamp now();
  bool isCurrent() const;  // made in the context that is current now
};

}  // namespace tw::render
