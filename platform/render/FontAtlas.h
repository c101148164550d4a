// FontAtlas: the game's font (content/fonts/DejaVuSans.ttf) baked with stb_truetype into one coverage picture for
// 3D text: printable ASCII and Latin-1. Glyph metrics work headless; the GL texture is made on first use with a
// context. Loaded once for the run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/GlContext.h"

namespace tw::render {

struct Glyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad about the pen on the baseline, atlas pixels, y up
  float s0 = 0, t0 = 0, s1 = 0, t1 = 0;  // texture coordinates
  float advance = 0;                     // pen step, atlas pixels
  bool drawn = false;                    // false for spaces
};

class FontAtlas {
 public:
  // The shared atlas; check ok() (a missing font file is logged once).
  static FontAtlas& get();

  bool ok() const { return !glyphs_.empty(); }
  float pixelHeight() const { return kPixelHeight; }  // ascent - descent in atlas pixels
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }          // negative
  float lineGap() const { return lineGap_; }
  // The glyph of `codepoint`, or of '?' for one outside the atlas.
  const Glyph& glyph(uint32_t codepoint) const;
  // The coverage texture (one channel), made in the current context if needed; 0 without one.
  unsigned texture();

  static constexpr float kPixelHeight = 48;
  static constexpr int kWidth = 1024, kHeight = 512;

 private:
  FontAtlas();
  std::vector<Glyph> glyphs_;     // index: codepoint - 32, up to 255
  std::vector<uint8_t> coverage_; // kWidth x kHeight, row 0 at the top
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  unsigned texture_ = 0;
  GlStamp stamp_;
};

// Decodes UTF-8, one codepoint at a time; malformed bytes read as U+FFFD.
uint32_t nextCodepoint(const std::string& text, size_t& i);

}  // namespace tw::render
