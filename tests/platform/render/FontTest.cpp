// Text layout with the game font: line breaks, word wrap, and UTF-8 decoding.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Font.h"

namespace tw::render {
namespace {

// Rebuilds each line's text from its glyphs, so cases can say where the breaks fell.
std::vector<std::string> lineTexts(const FontAtlas& atlas, const std::vector<TextLine>& lines) {
  // Layout glyphs are pointers into the atlas's own table, so a character is found by comparing
  // addresses. The cast to char suits only plain ASCII text such as these cases use.
  std::vector<std::string> out;
  for (const TextLine& l : lines) {
    std::string s;
    for (auto& [g, x] : l.glyphs)
      for (auto& [cp, glyph] : atlas.glyphs)
        if (&glyph == g) {
          s += char(cp);
          break;
        }
    out.push_back(s);
  }
  return out;
}

TEST(FontLayout, LinesBreakAtNewlinesAndBetweenWordsThatDoNotFit) {
  FontAtlas* atlas = Font::game().atlas(20);
  ASSERT_NE(atlas, nullptr) << "content/fonts/DejaVuSans.ttf is shipped";
  // Measured from the atlas, so the wrap widths below keep their meaning whatever the glyph widths
  // are. At 1.5 the first word fits and the second does not.
  float helloWidth = 0;
  for (char c : std::string("hello")) helloWidth += atlas->glyph(uint32_t(c)).advance;
  struct Case {
    const char* text;
    float wrap;  // in widths of "hello"; 0 = none
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"hello world", 0, {"hello world"}},
      {"hello world", 1.5f, {"hello ", "world"}},
      {"hello\n world", 0, {"hello", " world"}},
      {"hellohello", 1.2f, {"hello", "hello"}},  // a word longer than the line breaks inside itself
      {"a b c", 10, {"a b c"}},
      {"", 1, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A wrap of 0 stays 0 after the product, which lays the text out without wrapping.
    auto lines = layoutText(*atlas, c.text, c.wrap * helloWidth, 1);
    EXPECT_EQ(lineTexts(*atlas, lines), c.lines);
    for (const TextLine& l : lines) {
      if (c.wrap > 0) {
        EXPECT_LE(l.width, c.wrap * helloWidth + 1e-3);
      }
    }
  }
}

TEST(FontLayout, WrappedLineWidthLeavesOutTheSpaceItBrokeAt) {
  FontAtlas* atlas = Font::game().atlas(20);
  ASSERT_NE(atlas, nullptr);
  float hello = layoutText(*atlas, "hello", 0, 1)[0].width;
  // The limit applies to the scaled text: doubled, the first word takes two of the three widths,
  // and the second no longer fits beside it.
  auto lines = layoutText(*atlas, "hello world", hello * 3, 2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0].width, hello * 2, 1e-3) << "scale 2 doubles, and centring ignores the trailing space";
  EXPECT_EQ(lines[1].glyphs.front().second, 0) << "the next line starts at its left edge";
}

TEST(FontLayout, Utf8DecodesAndBrokenBytesReadAsReplacement) {
  // One, two and three bytes make one character each: C3 A9 is U+00E9 and E2 82 AC is U+20AC.
  EXPECT_EQ(decodeUtf8("A\xC3\xA9\xE2\x82\xAC"), (std::vector<uint32_t>{'A', 0xE9, 0x20AC}));
  // A lead byte with nothing after it gives one replacement character.
  EXPECT_EQ(decodeUtf8("\xC3"), (std::vector<uint32_t>{0xFFFD}));
  // A continuation byte with no lead is replaced too, and decoding goes on with the next byte.
  EXPECT_EQ(decodeUtf8("\x80z"), (std::vector<uint32_t>{0xFFFD, 'z'}));
  FontAtlas* atlas = Font::game().atlas(20);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(&atlas->glyph(0x4E2D), &atlas->glyph('?')) << "a character the atlas lacks shows as '?'";
  EXPECT_NE(&atlas->glyph(0x20AC), &atlas->glyph('?'));
}

TEST(FontAtlasCoverage, CoverageLetGoIsBakedAgainTheSame) {
  FontAtlas* atlas = Font::game().atlas(23);
  ASSERT_NE(atlas, nullptr);
  // A copy, so it outlives the release below and can be compared with the second bake.
  std::vector<uint8_t> first = atlas->coverage();
  ASSERT_EQ(first.size(), size_t(atlas->width) * size_t(atlas->height));
  atlas->releaseCoverage();
  EXPECT_EQ(atlas->coverage(), first) << "a texture made again after a lost context gets the same glyphs";
}

// An atlas ends at its lowest glyph, so no empty rows go to the pages and textures it is copied to.
TEST(FontAtlasCoverage, EndsAtItsLowestGlyphWithEveryGlyphInside) {
  for (int size : {12, 31, 64}) {
    FontAtlas* atlas = Font::game().atlas(size);
    ASSERT_NE(atlas, nullptr);
    float lowest = 0;
    for (auto& [cp, g] : atlas->glyphs) {
      EXPECT_GE(g.v0, 0.0f) << size << " " << cp;
      EXPECT_LE(g.v1, 1.0f) << size << " " << cp;
      EXPECT_LE(g.u1, 1.0f) << size << " " << cp;
      // v1 is a share of the height, so the product is a pixel row; the lowest one must lie within
      // 2 rows of the atlas's end.
      lowest = std::max(lowest, g.v1 * float(atlas->height));
    }
    EXPECT_GE(lowest, float(atlas->height - 2)) << size;
  }
}

}  // namespace
}  // namespace tw::render
