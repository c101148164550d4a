#include "platform/render/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/Content.h"
#include "platform/core/Log.h"
#include "platform/render/FontCheck.h"
#include "platform/render/GlTexture.h"

namespace tw::render {
namespace {
// What the atlases hold: ASCII, Latin-1 and the punctuation that game texts use.
struct CodeRange {
  uint32_t first, count;
};
constexpr CodeRange kRanges[] = {
    {0x20, 0x5F},    // ASCII
    {0xA0, 0x60},    // Latin-1
    {0x2013, 0x02},  // dashes
    {0x2018, 0x02},  // single quotes
    {0x201C, 0x02},  // double quotes
    {0x2022, 0x01},  // bullet
    {0x2026, 0x01},  // ellipsis
    {0x20AC, 0x01},  // euro
    {0x2190, 0x04},  // arrows
    {0x2713, 0x01},  // check mark
    {0xFFFD, 0x01},  // replacement character
};
constexpr int kMinPixels = 4, kMaxPixels = 160;
// The widest atlas a glyph size may take: what a phone's GPU takes as one texture (the game font's 160 px atlas
// is 1024 wide). [Units: pixels]
constexpr int kMaxAtlasSide = 4096;

// Every character the atlases hold, which the font must map to glyphs it has.
const std::vector<uint32_t>& characters() {
  static const std::vector<uint32_t> all = [] {
    std::vector<uint32_t> list;
    for (const CodeRange& r : kRanges)
      for (uint32_t c = r.first; c < r.first + r.count; ++c) list.push_back(c);
    return list;
  }();
  return all;
}

const stbtt_fontinfo* fontInfo(const std::vector<unsigned char>& blob) {
  return reinterpret_cast<const stbtt_fontinfo*>(blob.data());
}

constexpr int kPad = 1;  // empty pixels around each packed glyph, so filtering does not bleed into neighbours

// The side of the smallest square power-of-two atlas with room for every glyph of kRanges at `scale`, with a
// quarter to spare for the packer's gaps.
int startingSide(const stbtt_fontinfo* fi, float scale) {
  double area = 0;
  for (const CodeRange& r : kRanges)
    for (uint32_t c = r.first; c < r.first + r.count; ++c) {
      int x0, y0, x1, y1;
      stbtt_GetCodepointBitmapBox(fi, int(c), scale, scale, &x0, &y0, &x1, &y1);
      area += double(x1 - x0 + 2 * kPad) * double(y1 - y0 + 2 * kPad);
    }
  int side = 64;
  while (double(side) * side < area * 1.25 && side <= kMaxAtlasSide) side *= 2;
  return side;
}

// A packed glyph's box about its pen position and its place in a width x height atlas.
Glyph glyphOf(const stbtt_packedchar& p, int width, int height) {
  Glyph g;
  g.x0 = p.xoff, g.y0 = p.yoff, g.x1 = p.xoff2, g.y1 = p.yoff2;
  g.u0 = float(p.x0) / float(width), g.v0 = float(p.y0) / float(height);
  g.u1 = float(p.x1) / float(width), g.v1 = float(p.y1) / float(height);
  g.advance = p.xadvance;
  return g;
}

size_t glyphCount() {
  size_t total = 0;
  for (const CodeRange& r : kRanges) total += r.count;
  return total;
}

// Packs every glyph of kRanges into `pixels` (width x height coverage); false when they do not fit.
bool packGlyphs(const stbtt_fontinfo* fi, int pixelSize, int width, int height, std::vector<uint8_t>& pixels,
                std::vector<stbtt_packedchar>& packed) {
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, pixels.data(), width, height, 0, kPad, nullptr)) return false;
  stbtt_PackSetOversampling(&pc, 1, 1);
  std::vector<stbtt_pack_range> ranges;
  size_t at = 0;
  for (const CodeRange& r : kRanges) {
    stbtt_pack_range pr{};
    pr.font_size = float(pixelSize);
    pr.first_unicode_codepoint_in_range = int(r.first);
    pr.num_chars = int(r.count);
    pr.chardata_for_range = packed.data() + at;
    ranges.push_back(pr);
    at += r.count;
  }
  int ok = stbtt_PackFontRanges(&pc, static_cast<const unsigned char*>(fi->data), 0, ranges.data(), int(ranges.size()));
  stbtt_PackEnd(&pc);
  return ok != 0;
}
}  // namespace

std::string fontPath() { return content::root() + "/fonts/DejaVuSans.ttf"; }

const Glyph& FontAtlas::glyph(uint32_t codepoint) const {
  auto it = glyphs.find(codepoint);
  if (it != glyphs.end()) return it->second;
  it = glyphs.find('?');
  // The last resort for an atlas without even '?': an empty glyph with no advance. Being static,
  // it is safe to return by reference and to point to from a laid-out line.
  static const Glyph none;
  return it != glyphs.end() ? it->second : none;
}

const std::vector<uint8_t>& FontAtlas::coverage() {
  if (pixels_.empty() && font_ && ok()) pixels_ = std::move(font_->bake(pixelSize)->pixels_);
  // A font file gone since the first bake (reported by bake) leaves the glyphs clear rather than the size wrong.
  pixels_.resize(size_t(width) * size_t(height));
  return pixels_;
}

// Swapping with an empty vector frees the memory, which clear() would not do.
void FontAtlas::releaseCoverage() { std::vector<uint8_t>().swap(pixels_); }

unsigned FontAtlas::coverageTexture() {
  if (!ok() || !GlContext::exists()) return 0;
  // A texture from a lost context fails the stamp check and is made anew, with coverage() baking
  // the bytes again if they were released.
  if (texture_ && stamp_.isCurrent()) return texture_;
  stamp_ = GlStamp::now();
  texture_ = makeTexture({.width = width, .height = height, .format = TexelFormat::R8, .pixels = coverage().data(),
                          .mipmaps = true});
  releaseCoverage();  // the texture holds it now
  return texture_;
}

Font& Font::game() {
  static Font font;
  // Set before loading, so a missing file is tried and logged only once.
  static bool tried = false;
  if (!tried) {
    tried = true;
    font.load(fontPath());
  }
  return font;
}

std::string Font::readFace(Face& face) const {
  std::string why;
  std::optional<std::string> bytes = content::readFile(path_, content::kMaxFontBytes, &why);
  if (!bytes) return why;
  face.data.assign(bytes->begin(), bytes->end());
  if (std::string fault = fontFault(face.data, characters()); !fault.empty()) return fault;
  face.info.resize(sizeof(stbtt_fontinfo));
  // The font info points into the bytes, which stay put in the face.
  auto* fi = reinterpret_cast<stbtt_fontinfo*>(face.info.data());
  return stbtt_InitFont(fi, face.data.data(), 0) ? "" : "not a TrueType font";
}

bool Font::load(const std::string& path) {
  path_ = path;
  Face face;
  const std::string why = readFace(face);
  ok_ = why.empty();
  if (!ok_) log::error("Font " + path + ": " + why + "; texts are not drawn");
  return ok_;
}

int Font::atlasSizeFor(float pixels) {
  // Written as a negation so that NaN also ends up at the smallest size instead of reaching the
  // rounding.
  if (!(pixels > 0)) return kMinPixels;
  return std::clamp(int(std::lround(pixels)), kMinPixels, kMaxPixels);
}

FontAtlas* Font::atlas(int pixelSize) {
  if (!ok()) return nullptr;
  pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
  auto it = atlases_.find(pixelSize);
  // A failed bake is cached too, so it is not repeated on every call; callers must check the
  // atlas's ok() as well as null. The atlas sits behind a unique_ptr, so its address stays the
  // same as sizes are added.
  if (it == atlases_.end()) it = atlases_.emplace(pixelSize, bake(pixelSize)).first;
  return it->second.get();
}

std::unique_ptr<FontAtlas> Font::bake(int pixelSize) const {
  auto atlas = std::make_unique<FontAtlas>();
  atlas->pixelSize = pixelSize;
  Face face;
  if (std::string why = readFace(face); !why.empty()) {
    log::error("Font " + path_ + ": no longer reads (" + why + "); the glyphs of size " +
               std::to_string(pixelSize) + " are not drawn");
    return atlas;
  }
  const stbtt_fontinfo* fi = fontInfo(face.info);
  float scale = stbtt_ScaleForPixelHeight(fi, float(pixelSize));
  int asc, desc, gap;
  stbtt_GetFontVMetrics(fi, &asc, &desc, &gap);
  atlas->ascent = float(asc) * scale;
  atlas->descent = float(desc) * scale;
  atlas->lineHeight = float(asc - desc + gap) * scale;

  // Size the atlas from the glyphs' boxes, then grow it until everything packs.
  const int width = startingSide(fi, scale);
  if (width > kMaxAtlasSide) {
    log::error("Font " + path_ + ": the glyphs of size " + std::to_string(pixelSize) + " would need an atlas over " +
               std::to_string(kMaxAtlasSide) + " pixels wide; they are not drawn");
    return atlas;
  }
  std::vector<stbtt_packedchar> packed(glyphCount());
  for (int height = width; height <= 8192; height *= 2) {
    std::vector<uint8_t> pixels(size_t(width) * size_t(height));
    if (!packGlyphs(fi, pixelSize, width, height, pixels, packed)) continue;
    // The packer fills rows from the top: the rows below the last glyph are only padding of the power of two,
    // and would take room in every page and texture the atlas is copied to.
    int used = 1;
    for (const stbtt_packedchar& p : packed) used = std::max(used, int(p.y1) + kPad);
    atlas->width = width;
    atlas->height = std::min(height, used);
    pixels.resize(size_t(width) * size_t(atlas->height));
    atlas->pixels_ = std::move(pixels);
    atlas->font_ = this;
    size_t i = 0;
    for (const CodeRange& r : kRanges)
      for (uint32_t c = r.first; c < r.first + r.count; ++c) atlas->glyphs[c] = glyphOf(packed[i++], width, atlas->height);
    return atlas;
  }
  log::error("Font: the glyphs of size " + std::to_string(pixelSize) + " do not fit an atlas");
  return atlas;
}

std::vector<uint32_t> decodeUtf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The leading bits give the number of continuation bytes; 4 marks a byte that cannot start a
    // sequence, such as a stray continuation byte.
    size_t extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 4;
    bool good = extra < 4 && i + extra < s.size();
    // Keeps the payload bits of the first byte. For E2 82 AC the mask is 0x0F, leaving 2; the next
    // bytes make it 0x82 and then 0x20AC, the euro sign.
    uint32_t cp = good ? c & (0xFFu >> (extra + 1 + (extra > 0))) : 0;
    for (size_t k = 1; good && k <= extra; ++k) {
      unsigned char n = static_cast<unsigned char>(s[i + k]);
      good = (n >> 6) == 2;
      cp = (cp << 6) | (n & 0x3F);
    }
    if (extra == 0) cp = c;
    out.push_back(good ? cp : 0xFFFD);
    // A bad sequence skips one byte only, so decoding picks up again at the next valid start.
    i += good ? extra + 1 : 1;
  }
  return out;
}

std::vector<TextLine> layoutText(const FontAtlas& atlas, std::string_view text, float wrapWidth, float scale) {
  // Starts with one line, so empty text still yields a single empty line.
  std::vector<TextLine> lines(1);
  std::vector<uint32_t> cps = decodeUtf8(text);
  // Where the current line may break: after the last space, with the line's state at that point.
  size_t breakAt = 0;  // index in the line's glyphs of the first glyph after the space; 0 = none
  for (uint32_t cp : cps) {
    // Dropped so that "\r\n" counts as one break.
    if (cp == '\r') continue;
    if (cp == '\n') {
      lines.emplace_back();
      breakAt = 0;
      continue;
    }
    TextLine* line = &lines.back();
    const Glyph& g = atlas.glyph(cp);
    float adv = g.advance * scale;
    // A space never wraps, so it may hang past the edge. An empty line accepts any glyph, since
    // one wider than the wrap width would otherwise never be placed.
    if (wrapWidth > 0 && cp != ' ' && line->width + adv > wrapWidth && !line->glyphs.empty()) {
      // Move the current word to a new line, or break the word itself when it has no space before it.
      TextLine next;
      // With glyphs 10 wide and a wrap of 50, "ab cdef" overflows at 'e': breakAt is 3 and shift
      // is 30, so 'c' and 'd' move to 0 and 10 on the new line, 'e' follows at 20, and the old
      // line's width becomes 20.
      size_t from = breakAt > 0 ? breakAt : line->glyphs.size();
      float shift = from < line->glyphs.size() ? line->glyphs[from].second : line->width;
      for (size_t k = from; k < line->glyphs.size(); ++k)
        next.glyphs.emplace_back(line->glyphs[k].first, line->glyphs[k].second - shift);
      next.width = line->width - shift;
      line->glyphs.resize(from);
      if (breakAt > 0) line->width = line->glyphs[breakAt - 1].second;  // ends before the space it broke at
      lines.push_back(std::move(next));
      // push_back may move the lines in memory, so the pointer has to be fetched again.
      line = &lines.back();
      breakAt = 0;
    }
    line->glyphs.emplace_back(&g, line->width);
    line->width += adv;
    if (cp == ' ') breakAt = line->glyphs.size();
  }
  return lines;
}

float anchorX(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return 0.5f;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return 1;
    default: return 0;
  }
}

float anchorY(TextAnchor a) {
  switch (a) {
    case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return 0.5f;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return 1;
    default: return 0;
  }
}

}  // namespace tw::render
