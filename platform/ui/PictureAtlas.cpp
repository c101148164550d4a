#include "platform/ui/PictureAtlas.h"

#include <algorithm>
#include <cstdint>

#include <epoxy/gl.h>

#include "platform/render/Font.h"
#include "platform/render/GlTexture.h"
#include "platform/render/Pictures.h"

namespace tw {
namespace {
// Mip levels kept: at level 3 the 8-texel margin is still a texel wide.
constexpr int kMaxLevel = 3;
// Places start on multiples of this, so each mip level's texels cover whole texels of the level above.
constexpr int kAlign = 1 << kMaxLevel;

int alignUp(int v) { return (v + kAlign - 1) / kAlign * kAlign; }
}  // namespace

PictureAtlas::~PictureAtlas() { release(); }

void PictureAtlas::release() {
  if (stamp_.isCurrent()) {
    for (const Page& p : pages_) glDeleteTextures(1, &p.texture);
    for (unsigned t : ownTextures_) glDeleteTextures(1, &t);
  }
  pages_.clear();
  ownTextures_.clear();
  slots_.clear();
  whitePlaced_ = false;
}

void PictureAtlas::followContext() {
  if (stamp_.isCurrent()) return;
  release();
  stamp_ = render::GlStamp::now();
}

PictureAtlas::Slot PictureAtlas::slotFor(const void* key, const unsigned char* rgba, int w, int h) {
  Slot s;
  if (w > kMaxPacked || h > kMaxPacked || !place(rgba, w, h, s)) {
    s = {render::makeTexture({.width = w, .height = h, .pixels = rgba, .mipmaps = true}), 0, 0, 1, 1};
    ownTextures_.push_back(s.texture);
  }
  slots_[key] = s;
  return s;
}

PictureAtlas::Slot PictureAtlas::slot(const render::Picture& picture) {
  followContext();
  auto it = slots_.find(&picture);
  if (it != slots_.end()) return it->second;
  std::vector<uint8_t> rgba = render::pixels(picture, render::PixelLayout::PremultipliedTopFirst);
  if (rgba.empty()) return slots_[&picture] = white();
  return slotFor(&picture, rgba.data(), picture.width, picture.height);
}

PictureAtlas::Slot PictureAtlas::slot(render::FontAtlas& glyphs) {
  followContext();
  auto it = slots_.find(&glyphs);
  if (it != slots_.end()) return it->second;
  // Coverage c becomes premultiplied white (c, c, c, c), which the vertex colour then tints.
  const std::vector<uint8_t>& coverage = glyphs.coverage();
  std::vector<uint8_t> rgba(coverage.size() * 4);
  for (size_t i = 0; i < coverage.size(); ++i) std::fill_n(rgba.begin() + std::ptrdiff_t(i * 4), 4, coverage[i]);
  glyphs.releaseCoverage();  // the page holds it now
  return slotFor(&glyphs, rgba.data(), glyphs.width, glyphs.height);
}

PictureAtlas::Slot PictureAtlas::white() {
  followContext();
  if (!whitePlaced_) {
    const int n = 16;
    std::vector<uint8_t> texels(size_t(n) * n * 4, 255);
    place(texels.data(), n, n, white_);
    // Sample the middle only, so no filtering ever reaches the margin.
    float du = (white_.u1 - white_.u0) / 4, dv = (white_.v1 - white_.v0) / 4;
    white_ = {white_.texture, white_.u0 + du, white_.v0 + dv, white_.u1 - du, white_.v1 - dv};
    whitePlaced_ = true;
  }
  return white_;
}

PictureAtlas::Page* PictureAtlas::pageWithRoom(int w, int h, int& x, int& y) {
  for (Page& p : pages_) {
    if (p.shelfX + w > kPageSize) {  // the shelf is full: open the next one below it
      p.shelfY += p.shelfHeight;
      p.shelfX = 0;
      p.shelfHeight = 0;
    }
    if (p.shelfX + w <= kPageSize && p.shelfY + h <= kPageSize) {
      x = p.shelfX, y = p.shelfY;
      p.shelfX += w;
      p.shelfHeight = std::max(p.shelfHeight, h);
      return &p;
    }
  }
  // A fresh page for a picture that takes most of one would be mostly empty texels: such a picture gets a
  // texture of its own size instead.
  if (w > kPageSize / 2 || h > kPageSize / 2) return nullptr;
  Page fresh;
  fresh.texture = render::makeTexture({.width = kPageSize, .height = kPageSize, .mipmaps = true, .maxLevel = kMaxLevel});
  if (!fresh.texture) return nullptr;
  pages_.push_back(fresh);
  Page& p = pages_.back();
  x = 0, y = 0;
  p.shelfX = w;
  p.shelfHeight = h;
  return &p;
}

bool PictureAtlas::place(const unsigned char* rgba, int w, int h, Slot& out) {
  int boxW = alignUp(w + 2 * kMargin), boxH = alignUp(h + 2 * kMargin);
  int x = 0, y = 0;
  Page* page = pageWithRoom(boxW, boxH, x, y);
  if (!page) return false;
  // The picture with its edge texels repeated out over the margin (what clamping would sample).
  std::vector<uint8_t> box(size_t(boxW) * size_t(boxH) * 4);
  for (int by = 0; by < boxH; ++by) {
    int sy = std::clamp(by - kMargin, 0, h - 1);
    for (int bx = 0; bx < boxW; ++bx) {
      int sx = std::clamp(bx - kMargin, 0, w - 1);
      const unsigned char* src = rgba + (size_t(sy) * size_t(w) + size_t(sx)) * 4;
      std::copy(src, src + 4, box.data() + (size_t(by) * size_t(boxW) + size_t(bx)) * 4);
    }
  }
  render::updateTexture(page->texture, x, y, boxW, boxH, box.data());
  page->dirty = true;
  float k = 1.0f / kPageSize;
  out = {page->texture, float(x + kMargin) * k, float(y + kMargin) * k, float(x + kMargin + w) * k,
         float(y + kMargin + h) * k};
  return true;
}

void PictureAtlas::finishUploads() {
  for (Page& p : pages_)
    if (p.dirty) {
      render::rebuildMipmaps(p.texture);
      p.dirty = false;
    }
}

}  // namespace tw
