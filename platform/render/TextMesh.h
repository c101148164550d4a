// TextMesh: text drawn in the world (floating values over pickups), in its object's x-y plane, read from the
// side its forward axis points away from (a camera looking along the object's +z sees it the right way round).
// Drawn unlit with the font and text layout canvas labels use, in `color` times the material's colour, blended, both faces.
// Size: a line is `characterSize` x `fontSize` / 10 world units high (fontSize 0 counts as 10), so the defaults
// give one-unit letters.
#pragma once
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Font.h"

namespace tw {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

class TextMesh : public Renderer {
  TW_CLASS(TextMesh, Renderer)
 public:
  std::string text;                           // '\n' breaks lines; UTF-8 (what canvas labels show); default empty
  int fontSize = 0;                           // [Limit: 0 to 500]; default 0 (= 10)
  float characterSize = 1;                    // scales the whole text; default 1
  float lineSpacing = 1;                      // line pitch factor; default 1
  TextAnchor anchor = TextAnchor::MiddleCenter;  // which point of the text block sits at the object; default centre
  TextAlignment alignment = TextAlignment::Center;  // lines within the block; default centred
  Color color{1, 1, 1, 1};                    // default white

  // One glyph's quad in the object's frame (z = 0) with its texture coordinates.
  struct Quad {
    Vec2 min, max;      // bottom-left, top-right
    Vec2 uvMin, uvMax;  // at min and at max
  };
  // The laid-out glyphs (empty when the font is missing). Transient: recomputed on each call.
  std::vector<Quad> layout() const;
  // Size of the text block in the object's frame, before scale.
  Vec2 blockSize() const;
  // The glyph atlas 3D text is drawn from (null without the font).
  static render::FontAtlas* atlas();
  static constexpr int kAtlasPixels = 48;
};

}  // namespace tw
