/*
 * Bakes one TrueType font into a single-channel picture and a table of glyph metrics, and decodes
 * UTF-8 text into the codepoints that index the table. The constructor reads and packs the font on
 * the first call of get() and makes no GL calls. glyph() therefore works without a context, while
 * texture() uploads the kept picture once a context is current, and again after the context has
 * changed. If the font can't be read, table and picture stay empty: glyph() gives a blank and
 * texture() gives 0.
 */
#include "platform/render/FontAtlas.h"

#include <epoxy/gl.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "platform/core/Content.h"
#include "platform/core/Log.h"

namespace tw::render {
namespace {
constexpr uint32_t kFirst = 32, kLast = 255;
}

FontAtlas& FontAtlas::get() {
  static FontAtlas atlas;
  return atlas;
}

FontAtlas::FontAtlas() {
  std::string path = content::root() + "/fonts/DejaVuSans.ttf";
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
    log::error(path + ": cannot read the font; 3D text is not drawn");
    return;
  }
  coverage_.assign(size_t(kWidth) * kHeight, 0);
  stbtt_pack_context pack;
  // The entries start zeroed, so a glyph that finds no room keeps an empty rectangle and ends up
  // with drawn false and no advance.
  std::vector<stbtt_packedchar> packed(kLast - kFirst + 1);
  // Two texels of padding keep linear filtering from mixing in a neighbouring glyph; stride 0
  // means tightly packed rows.
  stbtt_PackBegin(&pack, coverage_.data(), kWidth, kHeight, 0, 2, nullptr);
  stbtt_PackSetOversampling(&pack, 1, 1);
  bool fits = stbtt_PackFontRange(&pack, ttf.data(), 0, kPixelHeight, int(kFirst), int(packed.size()), packed.data());
  stbtt_PackEnd(&pack);
  if (!fits) log::warning(path + ": some glyphs did not fit the 3D text atlas");

  int a = 0, d = 0, g = 0;
  stbtt_GetFontVMetrics(&info, &a, &d, &g);
  float scale = stbtt_ScaleForPixelHeight(&info, kPixelHeight);
  ascent_ = float(a) * scale, descent_ = float(d) * scale, lineGap_ = float(g) * scale;

  glyphs_.resize(packed.size());
  for (size_t i = 0; i < packed.size(); ++i) {
    const stbtt_packedchar& p = packed[i];
    Glyph& out = glyphs_[i];
    out.advance = p.xadvance;
    out.drawn = p.x1 > p.x0 && p.y1 > p.y0;
    out.x0 = p.xoff, out.x1 = p.xoff2;
    out.y0 = -p.yoff2, out.y1 = -p.yoff;  // stb's y grows downwards
    out.s0 = float(p.x0) / kWidth, out.s1 = float(p.x1) / kWidth;
    // Rows are uploaded top first, so t grows downwards in the picture: the glyph's top is at p.y0.
    out.t0 = float(p.y1) / kHeight, out.t1 = float(p.y0) / kHeight;
  }
}

const Glyph& FontAtlas::glyph(uint32_t c) const {
  static const Glyph kNone;
  if (glyphs_.empty()) return kNone;
  // Control codes 127 to 159 lie inside the table but show '?' too. 'A' (65) reads entry 33.
  if (c < kFirst || c > kLast || (c >= 127 && c < 160)) c = '?';
  return glyphs_[c - kFirst];
}

unsigned FontAtlas::texture() {
  if (coverage_.empty() || !GlContext::exists()) return 0;
  if (texture_ && stamp_.isCurrent()) return texture_;
  // A name from an earlier context is overwritten, not deleted: in the current context that number
  // could be another texture.
  stamp_ = GlStamp::now();
  GLint previous = 0, alignment = 4;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kWidth, kHeight, 0, GL_RED, GL_UNSIGNED_BYTE, coverage_.data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, GLuint(previous));
  return texture_;
}

uint32_t nextCodepoint(const std::string& s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i++);
  if (c < 0x80) return c;
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  // The lead byte keeps 5, 4 or 3 payload bits for 1, 2 or 3 extra bytes. E2 82 AC gives 2, then
  // 0x82, then 0x20AC.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks a sequence is not consumed, so the next call starts on it and no valid
    // character is swallowed.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

}  // namespace tw::render
