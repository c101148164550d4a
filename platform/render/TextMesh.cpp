#include "platform/render/TextMesh.h"

#include <algorithm>

#include "platform/render/FontAtlas.h"

namespace tw {

TW_BIND(TextMesh) {
  b.field("text", &TextMesh::text);
  b.field("fontSize", &TextMesh::fontSize);
  b.field("characterSize", &TextMesh::characterSize);
  b.field("lineSpacing", &TextMesh::lineSpacing);
  b.field("anchor", &TextMesh::anchor);
  b.field("alignment", &TextMesh::alignment);
  b.field("color", &TextMesh::color);
}

namespace {
struct Line {
  size_t begin, end;  // byte range in the text
  float width;        // atlas pixels
};

std::vector<Line> splitLines(const std::string& text, const render::FontAtlas& font) {
  std::vector<Line> lines;
  Line cur{0, 0, 0};
  for (size_t i = 0; i < text.size();) {
    size_t at = i;
    uint32_t c = render::nextCodepoint(text, i);
    if (c == '\n') {
      cur.end = at;
      lines.push_back(cur);
      cur = {i, i, 0};
      continue;
    }
    if (c == '\r') continue;
    cur.width += font.glyph(c).advance;
  }
  cur.end = text.size();
  lines.push_back(cur);
  return lines;
}

// Atlas pixels -> object units.
float unitsPerPixel(const TextMesh& t) {
  float size = float(t.fontSize > 0 ? std::min(t.fontSize, 500) : 10);
  return t.characterSize * size / 10.0f / render::FontAtlas::kPixelHeight;
}
}  // namespace

Vec2 TextMesh::blockSize() const {
  render::FontAtlas& font = render::FontAtlas::get();
  if (!font.ok()) return {};
  std::vector<Line> lines = splitLines(text, font);
  float width = 0;
  for (const Line& l : lines) width = std::max(width, l.width);
  float pitch = (font.ascent() - font.descent() + font.lineGap()) * lineSpacing;
  float height = font.ascent() - font.descent() + pitch * float(lines.size() - 1);
  float k = unitsPerPixel(*this);
  return {width * k, height * k};
}

std::vector<TextMesh::Quad> TextMesh::layout() const {
  std::vector<Quad> quads;
  render::FontAtlas& font = render::FontAtlas::get();
  if (!font.ok() || text.empty()) return quads;
  std::vector<Line> lines = splitLines(text, font);
  float blockWidth = 0;
  for (const Line& l : lines) blockWidth = std::max(blockWidth, l.width);
  float pitch = (font.ascent() - font.descent() + font.lineGap()) * lineSpacing;
  float blockHeight = font.ascent() - font.descent() + pitch * float(lines.size() - 1);

  // The block's top-left corner relative to the object, from the anchor (atlas pixels, y up).
  int a = int(anchor);
  int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float left = -blockWidth * 0.5f * float(column);
  float top = blockHeight * 0.5f * float(row);
  float k = unitsPerPixel(*this);

  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float x = left + (blockWidth - line.width) * 0.5f * float(int(alignment));
    float baseline = top - font.ascent() - pitch * float(li);
    for (size_t i = line.begin; i < line.end;) {
      uint32_t c = render::nextCodepoint(text, i);
      if (c == '\r') continue;
      const render::Glyph& g = font.glyph(c);
      if (g.drawn)
        quads.push_back({{(x + g.x0) * k, (baseline + g.y0) * k}, {(x + g.x1) * k, (baseline + g.y1) * k},
                         {g.s0, g.t0}, {g.s1, g.t1}});
      x += g.advance;
    }
  }
  return quads;
}

}  // namespace tw
