// Font: the game's font (DejaVu Sans, content/fonts) baked with stb_truetype into one coverage atlas per pixel
// size, the UTF-8 decoder and the text layout (line breaks, word wrap, alignment) that canvas labels and 3D text
// both draw with, so a character shows the same in either. Glyph metrics work headless; textures come from
// their users (the UI packs atlases into its pages, 3D text takes coverageTexture()).
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/GlContext.h"

namespace tw {
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
}  // namespace tw

namespace tw::render {

// content/fonts/DejaVuSans.ttf under the content root.
std::string fontPath();

struct Glyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, pixels, y down
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, 0..1, v down
  float advance = 0;                     // pixels
};

class Font;

// The glyphs of one pixel size. The coverage (one byte per texel, rows top first) is baked with the metrics and
// let go once a texture holds it; coverage() bakes it again when a texture has to be made again.
struct FontAtlas {
  int pixelSize = 0;
  int width = 0, height = 0;
  float ascent = 0, descent = 0;       // pixels above (positive) and below (negative) the baseline
  float lineHeight = 0;                // baseline to baseline
  std::map<uint32_t, Glyph> glyphs;
  bool ok() const { return width > 0; }
  const Glyph& glyph(uint32_t codepoint) const;  // '?' for what the atlas lacks
  // The coverage, width x height bytes (baked again when it was let go; clear if the font file is gone).
  const std::vector<uint8_t>& coverage();
  // Lets the coverage go: a texture holds it now.
  void releaseCoverage();
  // The coverage as a one-channel mipmapped GL texture, made in the current context on first use (again after
  // the context is lost); 0 without a context.
  unsigned coverageTexture();

 private:
  friend class Font;
  const Font* font_ = nullptr;
  std::vector<uint8_t> pixels_;
  unsigned texture_ = 0;
  GlStamp stamp_;
};

// One laid-out line: glyphs with their pen x, and the line's width.
struct TextLine {
  std::vector<std::pair<const Glyph*, float>> glyphs;
  float width = 0;
};

class Font {
 public:
  // The shared game font, read on first use; ok() is false (after one log line naming the file and the fault)
  // when the file is missing, larger than content::kMaxFontBytes, or not a TrueType font that FontCheck passes.
  static Font& game();
  // The font of another file, checked as the game font is.
  explicit Font(const std::string& path) { load(path); }
  bool ok() const { return ok_; }
  // Pixel sizes are clamped to [4, 160]; larger text scales the 160 px atlas.
  static int atlasSizeFor(float pixels);
  // The atlas for `pixelSize` (built on first use), or null without a font.
  FontAtlas* atlas(int pixelSize);

 private:
  friend struct FontAtlas;  // bakes its coverage again
  // The font file's bytes and the stbtt_fontinfo over them (kept opaque here). They are read for each bake
  // and let go after it: the atlases hold everything drawing needs, and a bake is rare.
  struct Face {
    std::vector<unsigned char> data;
    std::vector<unsigned char> info;
  };
  Font() = default;
  bool load(const std::string& path);
  std::string readFace(Face& face) const;  // "" when read and checked, else the fault
  std::unique_ptr<FontAtlas> bake(int pixelSize) const;

  std::string path_;
  bool ok_ = false;
  std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

// Decodes UTF-8; a broken byte reads as U+FFFD.
std::vector<uint32_t> decodeUtf8(std::string_view text);

// Lays `text` out in lines of at most `wrapWidth` pixels (0: no wrap), breaking at '\n' and between words.
// `scale` multiplies the atlas's metrics (drawn size / atlas size).
std::vector<TextLine> layoutText(const FontAtlas& atlas, std::string_view text, float wrapWidth, float scale);

// Horizontal (0 left, 0.5 centre, 1 right) and vertical (0 top, 0.5 middle, 1 bottom) placement of an anchor.
float anchorX(TextAnchor a);
float anchorY(TextAnchor a);

}  // namespace tw::render
