// FontCheck: the structure of a TrueType file checked against what stb_truetype reads of it.
#include "platform/render/FontCheck.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace tw::render {
namespace {

// Past these a file is refused rather than read: real glyphs have a few hundred points and nest composites two
// or three deep.
constexpr int kMaxComponentDepth = 16;
constexpr uint32_t kMaxGlyphVertices = 1u << 16;

// A byte range of the file; every read is checked against it.
struct Bytes {
  const unsigned char* data = nullptr;
  size_t size = 0;
  bool has(size_t at, size_t count) const { return at <= size && count <= size - at; }
  uint8_t u8(size_t at) const { return data[at]; }
  uint16_t u16(size_t at) const { return uint16_t(data[at] << 8 | data[at + 1]); }
  int16_t s16(size_t at) const { return int16_t(u16(at)); }
  uint32_t u32(size_t at) const { return uint32_t(u16(at)) << 16 | u16(at + 2); }
  Bytes sub(size_t at, size_t count) const { return {data + at, count}; }
};

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct Glyph {
  enum State : uint8_t { Unseen, Walking, Done } state = Unseen;
  Box box;            // of the points stb_truetype makes for it
  uint32_t vertices = 0;
};

class Checker {
 public:
  explicit Checker(Bytes file) : file_(file) {}

  std::string run() {
    if (!file_.has(0, 12)) return "too short for a font";
    const uint32_t version = file_.u32(0);
    if (version == 0x74746366) return "a font collection, not a single font";  // 'ttcf'
    if (version == 0x4F54544F) return "a font of CFF outlines; only TrueType outlines are read";  // 'OTTO'
    if (version != 0x00010000 && version != 0x74727565) return "not a TrueType font";  // 1.0 or 'true'
    for (const char* tag : {"head", "maxp", "hhea", "hmtx", "loca", "glyf", "cmap"})
      if (std::string why = findTable(tag); !why.empty()) return why;
    for (auto step : {&Checker::checkHeader, &Checker::checkMetrics, &Checker::checkLocations,
                      &Checker::checkGlyphs, &Checker::checkCharacterMaps})
      if (std::string why = (this->*step)(); !why.empty()) return why;
    return {};
  }

  int glyphCount() const { return glyphCount_; }

 private:
  // The table of `tag` as stb_truetype finds it: the first record of that tag.
  std::string findTable(const char* tag) {
    const uint16_t count = file_.u16(4);
    if (!file_.has(12, size_t(count) * 16)) return "its table directory runs past the end of the file";
    for (uint16_t i = 0; i < count; ++i) {
      const size_t record = 12 + size_t(i) * 16;
      if (std::equal(tag, tag + 4, file_.data + record)) {
        const uint32_t at = file_.u32(record + 8), length = file_.u32(record + 12);
        if (!file_.has(at, length)) return std::string("the table ") + tag + " runs past the end of the file";
        tables_[slot(tag)] = file_.sub(at, length);
        return {};
      }
    }
    return std::string("it has no ") + tag + " table";
  }
  static int slot(const char* tag) {
    static const char* const kTags[] = {"head", "maxp", "hhea", "hmtx", "loca", "glyf", "cmap"};
    for (int i = 0; i < 7; ++i)
      if (std::equal(tag, tag + 4, kTags[i])) return i;
    return 0;
  }
  const Bytes& table(const char* tag) const { return tables_[slot(tag)]; }

  std::string checkHeader() {
    const Bytes& head = table("head");
    const Bytes& maxp = table("maxp");
    if (!head.has(0, 54)) return "its head table is too short";
    const uint16_t unitsPerEm = head.u16(18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) return "its units per em are not 16 to 16384";
    longLocations_ = head.u16(50) == 1;
    if (head.u16(50) > 1) return "its glyph locations are of an unknown format";
    if (!maxp.has(0, 6)) return "its maxp table is too short";
    glyphCount_ = maxp.u16(4);
    if (glyphCount_ == 0) return "it has no glyphs";
    return {};
  }

  std::string checkMetrics() {
    const Bytes& hhea = table("hhea");
    if (!hhea.has(0, 36)) return "its hhea table is too short";
    // The pixel scale divides by the ascent's distance from the descent.
    if (hhea.s16(4) <= hhea.s16(6)) return "its ascent is not above its descent";
    const uint16_t longMetrics = hhea.u16(34);
    if (longMetrics == 0 || longMetrics > glyphCount_) return "its count of horizontal metrics is not 1 to its glyphs";
    if (!table("hmtx").has(0, size_t(longMetrics) * 4 + size_t(glyphCount_ - longMetrics) * 2))
      return "its hmtx table is too short for its glyphs";
    return {};
  }

  std::string checkLocations() {
    const Bytes& loca = table("loca");
    const size_t entry = longLocations_ ? 4 : 2;
    if (!loca.has(0, (size_t(glyphCount_) + 1) * entry)) return "its loca table is too short for its glyphs";
    uint64_t last = 0;
    for (int i = 0; i <= glyphCount_; ++i) {
      const uint64_t at = longLocations_ ? loca.u32(size_t(i) * 4) : uint64_t(loca.u16(size_t(i) * 2)) * 2;
      if (at < last) return "its glyph locations go backwards at glyph " + std::to_string(i);
      if (at > table("glyf").size) return "glyph " + std::to_string(i) + " lies past the end of its glyf table";
      last = at;
    }
    glyphs_.assign(size_t(glyphCount_), Glyph{});
    return {};
  }

  Bytes glyphBytes(int index) const {
    const Bytes& loca = table("loca");
    auto at = [&](int i) {
      return longLocations_ ? size_t(loca.u32(size_t(i) * 4)) : size_t(loca.u16(size_t(i) * 2)) * 2;
    };
    return table("glyf").sub(at(index), at(index + 1) - at(index));
  }

  std::string checkGlyphs() {
    for (int i = 0; i < glyphCount_; ++i)
      if (std::string why = walk(i, 0); !why.empty()) return "glyph " + std::to_string(i) + ": " + why;
    return {};
  }

  std::string walk(int index, int depth) {
    Glyph& g = glyphs_[size_t(index)];
    if (g.state == Glyph::Done) return {};
    if (g.state == Glyph::Walking) return "a composite that contains itself";
    if (depth > kMaxComponentDepth) return "composites nest deeper than " + std::to_string(kMaxComponentDepth);
    g.state = Glyph::Walking;
    const Bytes b = glyphBytes(index);
    std::string why;
    if (b.size > 0) {
      if (!b.has(0, 10)) why = "its header is cut short";
      else if (b.s16(2) > b.s16(6) || b.s16(4) > b.s16(8)) why = "its box is turned inside out";
      else why = b.s16(0) >= 0 ? walkSimple(b, glyphs_[size_t(index)]) : walkComposite(b, depth, index);
      // The rasterizer sizes the glyph's picture by that box and asserts that no edge lies above it.
      const Glyph& done = glyphs_[size_t(index)];
      if (why.empty() && done.vertices > 0 &&
          (done.box.x0 < b.s16(2) || done.box.y0 < b.s16(4) || done.box.x1 > b.s16(6) || done.box.y1 > b.s16(8)))
        why = "its points lie outside its box";
    }
    glyphs_[size_t(index)].state = Glyph::Done;
    return why;
  }

  // Flags, then x and y coordinates of every point, each run as stb_truetype reads it.
  static std::string walkSimple(const Bytes& b, Glyph& g) {
    const int contours = b.s16(0);
    if (contours == 0) return {};
    if (!b.has(10, size_t(contours) * 2 + 2)) return "its contour ends are cut short";
    int points = -1;
    for (int c = 0; c < contours; ++c) {
      const int end = b.u16(10 + size_t(c) * 2);
      if (end <= points) return "its contour ends do not rise";
      points = end;
    }
    ++points;
    size_t at = 10 + size_t(contours) * 2;
    at += 2 + b.u16(at);  // past the instructions
    std::vector<uint8_t> flags(static_cast<size_t>(points));
    for (int i = 0; i < points;) {
      if (!b.has(at, 1)) return "its point flags are cut short";
      const uint8_t flag = b.u8(at++);
      int repeat = 1;
      if (flag & 8) {
        if (!b.has(at, 1)) return "its point flags are cut short";
        repeat += b.u8(at++);
      }
      for (; repeat > 0 && i < points; --repeat) flags[size_t(i++)] = flag;
    }
    int16_t lo[2] = {INT16_MAX, INT16_MAX}, hi[2] = {INT16_MIN, INT16_MIN};
    for (int axis = 0; axis < 2; ++axis) {
      const uint8_t shortBit = axis ? 4 : 2, sameBit = axis ? 32 : 16;
      int32_t v = 0;
      for (int i = 0; i < points; ++i) {
        const uint8_t f = flags[size_t(i)];
        if (f & shortBit) {
          if (!b.has(at, 1)) return "its coordinates are cut short";
          const int d = b.u8(at++);
          v += (f & sameBit) ? d : -d;
        } else if (!(f & sameBit)) {
          if (!b.has(at, 2)) return "its coordinates are cut short";
          v += b.s16(at);
          at += 2;
        }
        const auto stored = int16_t(v);  // what stb_truetype keeps of it
        lo[axis] = std::min(lo[axis], stored), hi[axis] = std::max(hi[axis], stored);
      }
    }
    g.box = {float(lo[0]), float(lo[1]), float(hi[0]), float(hi[1])};
    g.vertices = uint32_t(points + 2 * contours);
    return {};
  }

  // Each part: its flags, glyph, offset and transform; the part's points moved as stb_truetype moves them must
  // stay within 16 bits.
  std::string walkComposite(const Bytes& b, int depth, int index) {
    Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    uint32_t vertices = 0;
    size_t at = 10;
    for (bool more = true; more;) {
      if (!b.has(at, 4)) return "its parts are cut short";
      const uint16_t flags = b.u16(at), part = b.u16(at + 2);
      at += 4;
      if (!(flags & 2)) return "a part placed by matching points, which is not read";
      float m[6] = {1, 0, 0, 1, 0, 0};
      const size_t args = (flags & 1) ? 4 : 2;
      const size_t scale = (flags & 8) ? 2 : (flags & 64) ? 4 : (flags & 128) ? 8 : 0;
      if (!b.has(at, args + scale)) return "its parts are cut short";
      m[4] = (flags & 1) ? b.s16(at) : float(int8_t(b.u8(at)));
      m[5] = (flags & 1) ? b.s16(at + 2) : float(int8_t(b.u8(at + 1)));
      at += args;
      if (scale == 2) m[0] = m[3] = b.s16(at) / 16384.0f;
      if (scale == 4) m[0] = b.s16(at) / 16384.0f, m[3] = b.s16(at + 2) / 16384.0f;
      if (scale == 8)
        for (int k = 0; k < 4; ++k) m[k] = b.s16(at + size_t(k) * 2) / 16384.0f;
      at += scale;
      more = flags & 32;
      if (part >= glyphCount_) return "a part that is not a glyph";
      if (std::string why = walk(part, depth + 1); !why.empty()) return "part glyph " + std::to_string(part) + ": " + why;
      const Glyph& p = glyphs_[size_t(part)];
      if (p.vertices == 0) continue;
      vertices += p.vertices;
      if (vertices > kMaxGlyphVertices) return "it has more than " + std::to_string(kMaxGlyphVertices) + " points";
      if (!moveBox(p.box, m, box)) return "a part moved past the 16-bit coordinates";
    }
    Glyph& g = glyphs_[size_t(index)];
    g.vertices = vertices;
    if (vertices > 0) g.box = box;
    return {};
  }

  // Grows `into` by `box` moved by stb_truetype's transform; false when a corner leaves the 16-bit range.
  static bool moveBox(const Box& box, const float m[6], Box& into) {
    const float sx = std::sqrt(m[0] * m[0] + m[1] * m[1]), sy = std::sqrt(m[2] * m[2] + m[3] * m[3]);
    for (float x : {box.x0, box.x1})
      for (float y : {box.y0, box.y1}) {
        const float nx = sx * (m[0] * x + m[2] * y + m[4]), ny = sy * (m[1] * x + m[3] * y + m[5]);
        if (!(nx >= -32768.0f && nx <= 32767.0f && ny >= -32768.0f && ny <= 32767.0f)) return false;
        // Kept as stb_truetype keeps them: cut to whole units.
        into = {std::min(into.x0, std::trunc(nx)), std::min(into.y0, std::trunc(ny)), std::max(into.x1, std::trunc(nx)),
                std::max(into.y1, std::trunc(ny))};
      }
    return true;
  }

  // Every encoding record stb_truetype may take (Unicode, or Windows Unicode BMP and full), and its map.
  std::string checkCharacterMaps() {
    const Bytes& cmap = table("cmap");
    if (!cmap.has(0, 4)) return "its cmap table is too short";
    const uint16_t records = cmap.u16(2);
    if (!cmap.has(4, size_t(records) * 8)) return "its cmap records run past the table";
    bool any = false;
    for (uint16_t i = 0; i < records; ++i) {
      const size_t record = 4 + size_t(i) * 8;
      const uint16_t platform = cmap.u16(record), encoding = cmap.u16(record + 2);
      if (!(platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10)))) continue;
      any = true;
      const uint32_t at = cmap.u32(record + 4);
      if (!cmap.has(at, 2)) return "a character map lies past its table";
      if (std::string why = checkMap(cmap.sub(at, cmap.size - at)); !why.empty()) return "a character map " + why;
    }
    return any ? std::string() : "it has no Unicode character map";
  }

  static std::string checkMap(const Bytes& map) {
    switch (map.u16(0)) {
      case 0: return map.has(0, 6) && map.has(0, std::max<size_t>(map.u16(2), 6)) ? "" : "is cut short";
      case 6: return map.has(0, 10) && map.has(10, size_t(map.u16(8)) * 2) ? "" : "is cut short";
      case 12:
      case 13: return map.has(0, 16) && map.has(16, uint64_t(map.u32(12)) * 12) ? "" : "is cut short";
      case 4: return checkSegments(map);
      default: return "is of a format that is not read";
    }
  }

  // Format 4: the binary search stb_truetype runs stays in the segment list only when its search fields are
  // the ones the segment count gives.
  static std::string checkSegments(const Bytes& map) {
    if (!map.has(0, 14)) return "is cut short";
    const uint16_t segments = map.u16(6) / 2;
    if (segments == 0 || map.u16(6) % 2) return "has no segments";
    if (!map.has(14, size_t(segments) * 8 + 2)) return "is cut short";
    uint16_t power = 1, log = 0;
    while (power * 2 <= segments) power *= 2, ++log;
    if (map.u16(8) != power * 2 || map.u16(10) != log || map.u16(12) != segments * 2 - power * 2)
      return "has search fields that do not match its segments";
    for (uint16_t s = 0; s < segments; ++s) {
      const uint16_t end = map.u16(14 + size_t(s) * 2), start = map.u16(16 + size_t(segments + s) * 2);
      const size_t rangeAt = 16 + size_t(segments) * 6 + size_t(s) * 2;
      const uint16_t range = map.u16(rangeAt);
      if (range != 0 && start <= end && !map.has(rangeAt + range, (size_t(end - start) + 1) * 2))
        return "has a segment whose glyphs lie past the map";
    }
    return {};
  }

  Bytes file_;
  Bytes tables_[7];
  bool longLocations_ = false;
  int glyphCount_ = 0;
  std::vector<Glyph> glyphs_;
};

}  // namespace

std::string fontFault(std::span<const unsigned char> font, std::span<const uint32_t> codepoints) {
  Checker checker({font.data(), font.size()});
  if (std::string why = checker.run(); !why.empty()) return why;
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, font.data(), 0)) return "not a font stb_truetype takes";
  // A character mapped past the glyphs would have its metrics read past the hmtx table.
  for (uint32_t c : codepoints)
    if (stbtt_FindGlyphIndex(&info, int(c)) >= checker.glyphCount())
    if (stbtt_FindGlyphIndex(&info, int(c)) >= checker.glyphCount()) {
      char name[16];
      std::snprintf(name, sizeof name, "U+%04X", unsigned(c));
      return std::string("the character ") + name + " maps to a glyph it does not have";
    }
  return {};
}

}  // namespace tw::render
