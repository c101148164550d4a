// The browser build's stand-in for libepoxy: WebGL 2 is OpenGL ES 3.0, whose functions the GLES 3 headers
// declare directly. What only desktop GL has is named so that code asking epoxy first compiles, and is never
// reached: the context is never desktop GL.
#pragma once
#include <GLES3/gl3.h>

#ifndef GL_SAMPLES_PASSED
#define GL_SAMPLES_PASSED 0x8914
#endif

inline bool epoxy_is_desktop_gl() { return false; }
