// The Vorbis decoder's code for the WebAssembly build (Debian's libstb holds it on the desktop).
#include <stb_vorbis.h>
