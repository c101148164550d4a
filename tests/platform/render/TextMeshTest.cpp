// 3D text: its layout about the object (anchor, alignment, size) and its glyphs drawn in its colour.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "tests/platform/render/GlTestContext.h"

namespace tw {
namespace {

struct Bounds {
  // Starts inside out, so the first quad replaces all four values; with no quads min stays above
  // max.
  Vec2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
};
Bounds boundsOf(const std::vector<TextMesh::Quad>& quads) {
  Bounds b;
  for (const auto& q : quads) {
    b.min = {std::min(b.min.x, q.min.x), std::min(b.min.y, q.min.y)};
    b.max = {std::max(b.max.x, q.max.x), std::max(b.max.y, q.max.y)};
  }
  return b;
}

TEST(TextMeshTest, AnchorPlacesTheTextBlockAboutTheObject) {
  Engine engine;
  auto* t = engine.createObject("Value")->addComponent<TextMesh>();
  t->text = "+250";
  // Measured once, before the anchor changes, and used as the unit for every case.
  Vec2 size = t->blockSize();
  ASSERT_GT(size.x, 0);
  struct Case {
    TextAnchor anchor;
    Vec2 centre;  // expected centre of the block, in block sizes from the object
  };
  // An upper-left anchor puts the object at the block's top left corner, so the block reaches
  // right and down and its centre lies at half a width, minus half a height, with y pointing up.
  for (Case c : {Case{TextAnchor::MiddleCenter, {0, 0}}, Case{TextAnchor::UpperLeft, {0.5f, -0.5f}},
                 Case{TextAnchor::LowerRight, {-0.5f, 0.5f}}}) {
    t->anchor = c.anchor;
    Bounds b = boundsOf(t->layout());
    Vec2 mid{(b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2};
    EXPECT_NEAR(mid.x, c.centre.x * size.x, 0.1f * size.x) << int(c.anchor);
    // The bounds are those of the glyphs, which need not fill the line's height, so the vertical
    // tolerance is wider than the horizontal one.
    EXPECT_NEAR(mid.y, c.centre.y * size.y, 0.25f * size.y) << int(c.anchor);
  }
}

TEST(TextMeshTest, LineHeightIsCharacterSizeTimesFontSizeOverTen) {
  Engine engine;
  auto* t = engine.createObject("Value")->addComponent<TextMesh>();
  t->text = "A";
  float defaultHeight = t->blockSize().y;
  EXPECT_NEAR(defaultHeight, 1.0f, 0.05f) << "font size 0 counts as 10: one-unit letters";
  t->fontSize = 40, t->characterSize = 0.5f;
  // 0.5 times 40 over 10 is 2 units a line.
  EXPECT_NEAR(t->blockSize().y, 2.0f, 0.1f);
  t->text = "A\nB\nC";
  // Three lines of 2 units come to about 6; the limit leaves room for the font's own measures.
  EXPECT_GT(t->blockSize().y, 5.5f) << "three lines";
}

TEST(TextMeshTest, LinesAreAlignedWithinTheBlock) {
  Engine engine;
  auto* t = engine.createObject("Value")->addComponent<TextMesh>();
  // The wide first line sets the block's width, which leaves the narrow "i" below it room to move.
  t->text = "WWWWWW\ni";
  t->anchor = TextAnchor::UpperLeft;
  // Lays the text out anew on each call, so it follows the alignment just set; the last quad is
  // the "i".
  auto lastGlyphX = [&] { return t->layout().back().min.x; };
  t->alignment = TextAlignment::Left;
  float left = lastGlyphX();
  t->alignment = TextAlignment::Right;
  float right = lastGlyphX();
  t->alignment = TextAlignment::Center;
  float centre = lastGlyphX();
  EXPECT_LT(left, centre);
  EXPECT_LT(centre, right);
  EXPECT_NEAR(centre, (left + right) / 2, 0.05f);
}

TEST(TextMeshTest, EuroAndDashGetTheGlyphsACanvasLabelGets) {
  Engine engine;
  auto* t = engine.createObject("Price")->addComponent<TextMesh>();
  // Six bytes of UTF-8 that must become two glyphs, not six.
  const std::string text = "\xE2\x82\xAC\xE2\x80\x94";  // "€—"
  t->text = text;
  std::vector<TextMesh::Quad> quads = t->layout();
  render::FontAtlas* atlas = TextMesh::atlas();
  ASSERT_NE(atlas, nullptr);
  // A canvas label lays its text out with the same font and layout.
  std::vector<render::TextLine> label = render::layoutText(*atlas, text, 0, 1);
  ASSERT_EQ(label.size(), 1u);
  ASSERT_EQ(label[0].glyphs.size(), 2u);
  ASSERT_EQ(quads.size(), 2u);
  const uint32_t codepoints[] = {0x20AC, 0x2014};
  for (size_t i = 0; i < 2; ++i) {
    const render::Glyph* g = label[0].glyphs[i].first;
    // Compares addresses within the atlas, so a look-alike or a fallback glyph does not pass.
    EXPECT_EQ(g, &atlas->glyph(codepoints[i]));
    EXPECT_NE(g, &atlas->glyph('?')) << "not shown as a question mark";
    EXPECT_FLOAT_EQ(quads[i].uvMin.x, g->u0);
    EXPECT_FLOAT_EQ(quads[i].uvMax.x, g->u1);
    // Texture rows run down while the quad's y runs up, so the quad's lower edge takes the glyph's
    // v1.
    EXPECT_FLOAT_EQ(quads[i].uvMin.y, g->v1) << "the glyph's bottom row";
    EXPECT_FLOAT_EQ(quads[i].uvMax.y, g->v0);
  }
  // The text's width over the label's width turns label units into world units.
  float k = t->blockSize().x / label[0].width;
  // A quad's left edge is its pen position plus the glyph's own x0, so both offsets belong in the
  // expected distance.
  EXPECT_NEAR(quads[1].min.x - quads[0].min.x, (label[0].glyphs[1].second + label[0].glyphs[1].first->x0 -
                                                 label[0].glyphs[0].first->x0) * k, 1e-4f)
      << "the pen advances as on a canvas";
}

class TextMeshGlTest : public render_test::GlTest {};

TEST_F(TextMeshGlTest, GlyphsAreDrawnInTheTextColourTimesTheMaterialColourInsideTheBlock) {
  SceneObject* eye = engine->createObject("Eye");
  auto* cam = eye->addComponent<Camera>();
  cam->orthographic = true, cam->orthographicSize = 4;  // 8 units over 64 px
  cam->clearFlags = CameraClearFlags::SolidColor, cam->clearColor = {0, 0, 0, 1};
  SceneObject* o = engine->createObject("Value");
  o->setPosition({0, 0, 5});
  auto* t = o->addComponent<TextMesh>();
  t->text = "HH";
  t->fontSize = 30;  // 3-unit lines
  t->color = {1, 1, 0, 1};
  t->ownMaterial().color = {1, 0.5f, 1, 1};  // tints the yellow to orange
  engine->frame(1.0 / 60);
  render_test::Picture pic = readScreen();
  Vec2 size = t->blockSize();
  // Half the block in pixels, with 2 to spare for soft edges: a block 3 units high gives 3 / 8 *
  // 64 / 2 = 12, so 14.
  int halfW = int(size.x / 8 * 64 / 2) + 2, halfH = int(size.y / 8 * 64 / 2) + 2;
  int inside = 0, outside = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      render_test::Rgba p = pic.at(x, y);
      // Text and material both have full red, so red tells how far a glyph covers the pixel;
      // background and faint edges are skipped.
      if (p.r < 128) continue;
      bool in = std::abs(x - 32) <= halfW && std::abs(y - 32) <= halfH;
      (in ? inside : outside)++;
      // Edge pixels are mixed with the black background, so the colour is checked only where
      // coverage is nearly full: (1, 1, 0) times (1, 0.5, 1) is (1, 0.5, 0).
      if (p.r > 250) {
        EXPECT_TRUE(p.near({1, 0.5f, 0}, 6)) << "glyph pixel " << p << " at " << x << ", " << y;
      }
    }
  EXPECT_GT(inside, 30) << "the glyphs show";
  EXPECT_EQ(outside, 0) << "nothing is drawn outside the text block";
}

}  // namespace
}  // namespace tw
