/*
 * Turns a string into glyph quads in the object's plane. Both the size query and the layout
 * measure the text in atlas pixels first and scale to object units last, so they agree on the
 * block's extent. Nothing is cached, so changed fields show in the next call.
 */
#include "platform/render/TextMesh.h"

#include <algorithm>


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
// Atlas pixels -> object units.
float unitsPerPixel(const TextMesh& t) {
  // A size of zero or less counts as 10 and the top is 500. With characterSize 1 and size 10, 48
  // atlas pixels make one unit.
  float size = float(t.fontSize > 0 ? std::min(t.fontSize, 500) : 10);
  return t.characterSize * size / 10.0f / float(TextMesh::kAtlasPixels);
}

struct Block {
  std::vector<render::TextLine> lines;
  float width = 0, height = 0, pitch = 0;  // atlas pixels
};
Block blockOf(const TextMesh& t, const render::FontAtlas& font) {
  Block b;
  b.lines = render::layoutText(font, t.text, 0, 1);
  for (const render::TextLine& l : b.lines) b.width = std::max(b.width, l.width);
  b.pitch = font.lineHeight * t.lineSpacing;
  // The first line takes ascent to descent; each further line adds one pitch.
  b.height = font.ascent - font.descent + b.pitch * float(b.lines.size() - 1);
  return b;
}
}  // namespace

render::FontAtlas* TextMesh::atlas() { return render::Font::game().atlas(kAtlasPixels); }

Vec2 TextMesh::blockSize() const {
  render::FontAtlas* font = atlas();
  if (!font || !font->ok()) return {};
  Block b = blockOf(*this, *font);
  float k = unitsPerPixel(*this);
  return {b.width * k, b.height * k};
}

std::vector<TextMesh::Quad> TextMesh::layout() const {
  std::vector<Quad> quads;
  render::FontAtlas* font = atlas();
  if (!font || !font->ok() || text.empty()) return quads;
  Block b = blockOf(*this, *font);
  // The block's top-left corner relative to the object, from the anchor (atlas pixels, y up).
  int a = int(anchor);
  // Anchor values run row by row: 4 gives column 1 and row 1, which puts left at minus half the
  // width and top at plus half the height, centring the block.
  int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float left = -b.width * 0.5f * float(column);
  float top = b.height * 0.5f * float(row);
  float k = unitsPerPixel(*this);
  for (size_t li = 0; li < b.lines.size(); ++li) {
    const render::TextLine& line = b.lines[li];
    // Alignment shares out the line's slack: in a block 100 wide, a line of 60 starts 0, 20 or 40
    // in. Glyphs with an empty box, such as spaces, add no quad.
    float x = left + (b.width - line.width) * 0.5f * float(int(alignment));
    float baseline = top - font->ascent - b.pitch * float(li);
    // Glyph boxes grow downwards and their atlas rows run top first; here y grows upwards.
    for (const auto& [g, pen] : line.glyphs)
      if (g->x1 > g->x0 && g->y1 > g->y0)
        quads.push_back({{(x + pen + g->x0) * k, (baseline - g->y1) * k}, {(x + pen + g->x1) * k, (baseline - g->y0) * k},
                         {g->u0, g->v1}, {g->u1, g->v0}});
  }
  return quads;
}

}  // namespace tw
