// Pictures: the pictures under content/pictures (read with stb_image), one cache for everything that shows them.
// The cache keeps what drawing needs to know (size, 9-slice border from content/pictures/borders.json); the
// pixels are read when a texture is made and not kept beside it. Materials and skies take a texture of their
// own from pictureTexture(); the UI packs pixels() into its atlas pages.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tw::render {

// 9-slice border, picture pixels from each edge.
struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct Picture {
  std::string name;
  int width = 0, height = 0;
  SliceBorder border;
  std::vector<uint8_t> made;  // straight RGBA, top row first, of a picture made at run time (it has no file)
  std::vector<uint8_t> encoded;  // the PNG or JPEG bytes of a picture that came inside a model (no file of its own)
};

// The picture for `name` (e.g. "button.png"), or null after one log line naming the file when it is missing or
// not a picture.
const Picture* picture(std::string_view name);

// Registers a picture made at run time (a downloaded profile picture) under a fresh name built from `baseName`,
// and returns that name; "" when the size and the pixels (straight RGBA, top row first) disagree. A name is
// never reused, since the UI atlas keeps a picture's place for the run.
std::string addPicture(std::string_view baseName, int width, int height, std::vector<uint8_t> rgbaStraight);

// Registers a picture whose encoded bytes (PNG, JPEG) came with a model, under `name` ("crate.glb#image0"),
// keeping the bytes and decoding them only to make a texture; a name already registered keeps its first
// bytes. False with the reason in `error` when the bytes are not a picture.
bool addEncodedPicture(std::string_view name, std::vector<uint8_t> encoded, std::string& error);

enum class PixelLayout {
  PremultipliedTopFirst,  // the UI's: premultiplied alpha (no dark fringe where filtering meets clear texels)
  StraightBottomFirst,    // GL's texture order, for materials
};
// The picture's RGBA pixels, width x height x 4 bytes; empty (after one log line) when the file cannot be read.
std::vector<uint8_t> pixels(const Picture& picture, PixelLayout layout);

// The material texture for `name` (straight alpha, mipmapped, repeating), made in the current context on first
// use; 0 when the picture is missing or unreadable, or without a context.
unsigned pictureTexture(std::string_view name);

}  // namespace tw::render
