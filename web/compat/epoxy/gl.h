// The browser build's stand-in for libepoxy: WebGL 2 is OpenGL ES 3.0, whose functions the GLES 3 headers
// declare directly.
#pragma once
#include <GLES3/gl3.h>
