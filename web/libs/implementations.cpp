// The code of the header-only libraries for the WebAssembly build, where Debian's shared libraries that hold it
// on the desktop (libstb, libtinygltf) cannot be linked: the glTF reader, the picture reader and writer and the
// font baker, each compiled once (the Vorbis decoder is in vorbis.c: its one-letter macros clash with C++
// headers). The glTF reader comes first: it includes the picture headers, whose code must then follow once.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_USE_CPP14
#include <tiny_gltf.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
