// The immediate-mode GUI that behaviours draw from onGui(): boxes with text at screen pixels (origin top left,
// y down), drawn over the scene and the canvases every frame they are asked for.
// With a window the boxes go through Dear ImGui; headless runs only record them, so the same boxes come and go.
//
//   void onGui() override {
//     if (!style_) style_ = gui::defaultBoxStyle(), style_->fontSize = 40, style_->alignment = TextAnchor::MiddleCenter;
//     gui::box({x, y, 400, 150}, "Hello", *style_);
//   }
#pragma once
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace tw::gui {

// How a box and its text look. Sizes are screen pixels.
struct Style {
  int fontSize = 0;                               // = 0: the skin's default size (16 px)
  TextAnchor alignment = TextAnchor::UpperLeft;   // where the text block sits inside the padding
  bool wordWrap = false;                          // break lines that are wider than the box
  Color textColor{1, 1, 1, 1};
  Color background{0, 0, 0, 0};                   // alpha 0: no background
  Color border{0, 0, 0, 0};                       // alpha 0: no border
  float borderSize = 0;
  float rounding = 0;                             // corner radius
  Vec2 padding{0, 0};                             // left/right, top/bottom
  bool operator==(const Style&) const = default;
};

// The default look of the GUI's controls, taken from Dear ImGui's default dark style.
struct Skin {
  Style box;    // a framed, darkened panel with its text at the top, centred
  Style label;  // bare text
};
const Skin& skin();
// A copy of the skin's box style, to change and keep.
Style defaultBoxStyle();
// The default font size in pixels (what fontSize 0 means).
constexpr int kDefaultFontSize = 16;

// Draws a box in `pixelsTopLeftOrigin` with `text` ('\n' breaks lines) in `style`. Call it from onGui().
void box(const Rect& pixelsTopLeftOrigin, const std::string& text, const Style& style);
void box(const Rect& pixelsTopLeftOrigin, const std::string& text);

// A box asked for in the latest GUI pass.
struct DrawnBox {
  Rect rect;  // pixels, origin top left
  std::string text;
  Style style;
};
// The boxes of the latest GUI pass, in call order (empty before the first pass). Transient: read, don't keep.
const std::vector<DrawnBox>& lastFrameBoxes();

}  // namespace tw::gui
