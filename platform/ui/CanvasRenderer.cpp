#include "platform/ui/CanvasRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"
#include "platform/render/Font.h"
#include "platform/render/Pictures.h"

namespace tw {

namespace ui {
// Builds a triangle fan over the unit square for a clockwise fill starting at the bottom middle.
// An amount of 0.25 ends at -180 degrees and gives the centre, (0.5, 0), the corner (0, 0) and (0,
// 0.5).
std::vector<Vec2> radialFillFan(float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return {};
  const Vec2 centre{0.5f, 0.5f};
  auto edge = [&](float degrees) {
    float r = degrees * kDegToRad;
    Vec2 d{std::cos(r), std::sin(r)};
    // Stretches the unit direction until its larger component is 0.5, which puts the point on the
    // square's edge rather than on a circle.
    float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return centre + d * t;
  };
  // Angles are anticlockwise from +x with y up; clockwise from straight down means decreasing from -90.
  float start = -90, end = start - 360 * amount;
  std::vector<Vec2> fan{centre, edge(start)};
  const std::pair<float, Vec2> corners[] = {{-135, {0, 0}}, {-225, {0, 1}}, {-315, {1, 1}}, {-405, {1, 0}}};
  // Strictly greater, so a fill ending exactly on a corner doesn't add it twice: at 0.125 the end
  // is -135 and the last point supplies (0, 0).
  for (const auto& [angle, corner] : corners)
    if (angle > end) fan.push_back(corner);
  // A full fill reuses the start point, so rounding in the sine and cosine can't leave a sliver
  // open.
  fan.push_back(amount >= 1 ? edge(start) : edge(end));
  return fan;
}
}  // namespace ui

namespace {
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

int CanvasRenderer::draw(const std::vector<Canvas*>& canvases) {
  if (!batch_.init()) return 0;
  const AppState& app = Engine::get().app();
  int fbw = app.screenWidth, fbh = app.screenHeight;
  // On high-density displays the drawable has more pixels than the window has units, so both sizes
  // go to the batch.
  if (SDL_Window* w = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(w, &fbw, &fbh);
  batch_.begin(app.screenWidth, app.screenHeight, fbw, fbh);
  for (Canvas* canvas : canvases) {
    float s = canvas->scaleFactor();
    if (!(s > 0)) continue;
    // Layout y runs up and screen y runs down, hence the negative scale and the shift: at scale 2
    // on a screen 1080 high, y = 100 lands at 880.
    toScreen_ = {s, 0, 0, -s, 0, float(app.screenHeight)};
    drawTree(canvas->object(), {}, true, 0);
  }
  pictures_.finishUploads();
  return lastDrawCalls_ = batch_.end();
}

// Returning for an inactive object skips its whole subtree. A child without a RectTransform takes
// over its parent's frame unchanged.
void CanvasRenderer::drawTree(SceneObject& o, const RectFrame& parent, bool isRoot, int maskLevel) {
  if (!o.activeSelf()) return;
  auto* rt = o.getComponent<RectTransform>();
  RectFrame frame = isRoot ? ui::contentFrame(o) : rt ? rt->frameIn(parent) : parent;

  auto* image = o.getComponent<Image>();
  // A disabled image counts as absent, which also switches off a mask on the same object.
  if (image && !image->enabled()) image = nullptr;
  auto* mask = image ? o.getComponent<Mask>() : nullptr;
  if (mask && !mask->enabled()) mask = nullptr;
  Color color{1, 1, 1, 1};
  if (image) {
    color = image->color;
    if (image->material) color = times(color, image->material->color);
    if (auto* button = o.getComponent<Button>(); button && button->enabled()) color = times(color, button->tint());
  }
  int childLevel = maskLevel;
  // A mask draws its image even at zero alpha, because the shape is needed to clip the children.
  // Levels nest: a mask on the canvas root is written at level 0 and its children drawn at 1; a
  // mask among those is written at 1, with its children at 2.
  if (mask) {
    batch_.writeMask(maskLevel, true, mask->showMaskGraphic);
    drawImage(*image, frame, color);
    childLevel = maskLevel + 1;
    batch_.setMaskLevel(childLevel);
  } else if (image && color.a > 0) {
    drawImage(*image, frame, color);
  }
  if (auto* text = o.getComponent<Text>(); text && text->enabled()) drawText(*text, frame);
  for (SceneObject* child : o.children()) drawTree(*child, frame, false, childLevel);
  // Once the children are done, the same image is drawn again in the same frame to take the shape
  // back out, and the level returns to the caller's. Siblings drawn next would otherwise be
  // clipped by this mask.
  if (mask) {
    batch_.writeMask(maskLevel, false, false);
    drawImage(*image, frame, color);
    batch_.setMaskLevel(maskLevel);
  }
}

void CanvasRenderer::drawImage(const Image& image, const RectFrame& frame, Color color) {
  const Rect& r = frame.rect;
  if (r.width == 0 || r.height == 0) return;
  Affine2 m = toScreen_ * frame.toCanvas;
  // Off-screen textures are stored bottom row first and fill their texture; pictures sit in the atlas top first.
  PictureAtlas::Slot slot;
  bool bottomFirst = false;
  const render::Picture* picture = nullptr;
  const Material* material = image.material.get();
  unsigned external = image.externalTexture ? image.externalTexture() : 0;
  if (!external && material && material->mainTexture && material->mainTexture->IsCreated())
    external = material->mainTexture->colorTexture();
  if (external) {
    slot.texture = external;
    bottomFirst = true;
  } else {
    const std::string& name = !image.sprite.empty() || !material ? image.sprite : material->texture;
    if (!name.empty()) picture = render::picture(name);
    slot = picture ? pictures_.slot(*picture) : pictures_.white();
  }
  batch_.setTexture(slot.texture);

  // A point at (fx, fy) of the rectangle (0..1 each, y up) and its texture coordinate.
  auto at = [&](float fx, float fy) { return m.apply({r.x + r.width * fx, r.y + r.height * fy}); };
  auto uv = [&](float fu, float fv) {
    return Vec2{slot.u0 + (slot.u1 - slot.u0) * fu, slot.v0 + (slot.v1 - slot.v0) * (bottomFirst ? fv : 1 - fv)};
  };
  auto rectQuad = [&](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    if (x1 <= x0 || y1 <= y0) return;
    Vec2 p[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
    Vec2 t[4] = {uv(u0, v0), uv(u1, v0), uv(u1, v1), uv(u0, v1)};
    batch_.quad(p, t, color);
  };

  if (image.type == ImageType::Filled) {
    float f = image.fillAmount();
    if (f <= 0) return;
    switch (image.fillMethod) {
      case FillMethod::Horizontal: rectQuad(0, 0, f, 1, 0, 0, f, 1); return;
      case FillMethod::Vertical: rectQuad(0, 0, 1, f, 0, 0, 1, f); return;
      case FillMethod::Radial360: {
        std::vector<Vec2> fan = ui::radialFillFan(f), points, uvs;
        for (Vec2 q : fan) points.push_back(at(q.x, q.y)), uvs.push_back(uv(q.x, q.y));
        batch_.fan(points.data(), uvs.data(), points.size(), color);
        return;
      }
    }
  }
  if (image.type == ImageType::Sliced && picture && picture->border.any()) {
    // One picture pixel is one layout unit; borders shrink together when the rectangle is smaller than they are.
    const render::SliceBorder& b = picture->border;
    float kx = b.left + b.right > std::fabs(r.width) ? std::fabs(r.width) / (b.left + b.right) : 1;
    float ky = b.bottom + b.top > std::fabs(r.height) ? std::fabs(r.height) / (b.bottom + b.top) : 1;
    float xs[4] = {0, b.left * kx / r.width, 1 - b.right * kx / r.width, 1};
    float ys[4] = {0, b.bottom * ky / r.height, 1 - b.top * ky / r.height, 1};
    float us[4] = {0, b.left / float(picture->width), 1 - b.right / float(picture->width), 1};
    float vs[4] = {0, b.bottom / float(picture->height), 1 - b.top / float(picture->height), 1};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        if (image.fillCenter || i != 1 || j != 1) rectQuad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
    return;
  }
  rectQuad(0, 0, 1, 1, 0, 0, 1, 1);
}

void CanvasRenderer::drawText(const Text& text, const RectFrame& frame) {
  if (text.text.empty() || text.color.a <= 0 || text.fontSize <= 0) return;
  const Rect& r = frame.rect;
  Affine2 m = toScreen_ * frame.toCanvas;
  // The text's own pixel frame: origin at the rectangle's top left, x right, y down.
  Vec2 origin = m.apply({r.x, r.y + r.height});
  // Transformed unit steps to the right and down. Their lengths are the pixels per layout unit on
  // each axis; dividing by them leaves pure directions, so the layout below works in screen pixels
  // even when rotated.
  Vec2 ex = m.applyVector({1, 0}), ey = m.applyVector({0, -1});
  float pxX = ex.length(), pxY = ey.length();
  if (pxX < 1e-6f || pxY < 1e-6f) return;
  ex = ex * (1 / pxX), ey = ey * (1 / pxY);
  float width = r.width * pxX, height = r.height * pxY;
  float pixels = float(text.fontSize) * pxY;
  render::FontAtlas* atlas = render::Font::game().atlas(render::Font::atlasSizeFor(pixels));
  if (!atlas || !atlas->ok()) return;
  // Converts atlas pixels to screen pixels: if the atlas was made at 32 and the text needs 30, k
  // is 0.9375.
  float k = pixels / float(atlas->pixelSize);
  std::vector<render::TextLine> lines = render::layoutText(*atlas, text.text, width, k);
  float lineHeight = atlas->lineHeight * k, ascent = atlas->ascent * k;
  // The anchor gives the share of spare height left above the text: 40 spare pixels at 0.5 start
  // it 20 down. Text taller than its rectangle makes this negative and spills over the edge.
  float top = (height - lineHeight * float(lines.size())) * render::anchorY(text.alignment);
  // Upright text lands on whole pixels, which keeps it sharp.
  bool upright = std::fabs(ex.x - 1) < 1e-4f && std::fabs(ey.y - 1) < 1e-4f;
  PictureAtlas::Slot slot = pictures_.slot(*atlas);
  batch_.setTexture(slot.texture);
  auto uv = [&](float u, float v) { return Vec2{slot.u0 + (slot.u1 - slot.u0) * u, slot.v0 + (slot.v1 - slot.v0) * v}; };
  for (size_t i = 0; i < lines.size(); ++i) {
    const render::TextLine& line = lines[i];
    float baseline = top + ascent + lineHeight * float(i);
    float left = (width - line.width) * render::anchorX(text.alignment);
    for (const auto& [g, pen] : line.glyphs) {
      if (g->x1 <= g->x0) continue;  // spaces
      Vec2 p[4];
      if (upright) {
        // Only the pen point is rounded, with the glyph's own offsets added afterwards, so the
        // glyphs of a line keep a common baseline.
        float sx = std::round(origin.x + left + pen), sy = std::round(origin.y + baseline);
        p[0] = {sx + g->x0 * k, sy + g->y0 * k};
        p[1] = {sx + g->x1 * k, sy + g->y0 * k};
        p[2] = {sx + g->x1 * k, sy + g->y1 * k};
        p[3] = {sx + g->x0 * k, sy + g->y1 * k};
      } else {
        // Rotated text steps along the tilted axes and isn't rounded, since snapping each glyph
        // would make the line uneven.
        auto place = [&](float lx, float ly) { return origin + ex * lx + ey * ly; };
        float x = left + pen;
        p[0] = place(x + g->x0 * k, baseline + g->y0 * k);
        p[1] = place(x + g->x1 * k, baseline + g->y0 * k);
        p[2] = place(x + g->x1 * k, baseline + g->y1 * k);
        p[3] = place(x + g->x0 * k, baseline + g->y1 * k);
      }
      Vec2 t[4] = {uv(g->u0, g->v0), uv(g->u1, g->v0), uv(g->u1, g->v1), uv(g->u0, g->v1)};
      batch_.quad(p, t, text.color);
    }
  }
}

}  // namespace tw
