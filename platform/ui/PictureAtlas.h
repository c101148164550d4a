// PictureAtlas: the UI's pictures and small glyph atlases packed into shared 1024 x 1024 textures as they are
// first drawn (shelf packing, with an 8-texel margin copied from each picture's edges so filtering and the first
// mip levels do not bleed between neighbours), plus one white block for plain colours. Images and texts then
// share a texture and draw in one call. Anything larger than 512 texels on a side gets a texture of its own, and
// so does anything over half a page on a side that no open page has room for.
// Pixels are read from the picture cache when placed and not kept: the pages hold them. When the GL context is
// lost the pages go with it and pictures are placed again as they are drawn.
#pragma once
#include <cstddef>
#include <map>
#include <vector>

#include "platform/render/GlContext.h"

namespace tw {

namespace render {
struct Picture;
struct FontAtlas;
}  // namespace render

class PictureAtlas {
 public:
  static constexpr int kPageSize = 1024;   // texels
  static constexpr int kMargin = 8;        // texels around each picture
  static constexpr int kMaxPacked = 512;   // larger pictures get their own texture

  // Where a picture sits: its texture and the corners of its area (v down, rows top first).
  struct Slot {
    unsigned texture = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  };

  PictureAtlas() = default;
  ~PictureAtlas();
  PictureAtlas(const PictureAtlas&) = delete;
  PictureAtlas& operator=(const PictureAtlas&) = delete;

  // Places the picture (or the glyph atlas, as premultiplied white) on first use in the current context.
  Slot slot(const render::Picture& picture);
  Slot slot(render::FontAtlas& glyphs);
  // A white area, for images without a picture.
  Slot white();
  // Rebuilds the mip levels of the pages that got pictures since the last call; once a frame, before drawing.
  void finishUploads();
  size_t pageCount() const { return pages_.size(); }
  // Whether the pictures were placed in the context that is current now.
  bool current() const { return stamp_.isCurrent(); }

 private:
  struct Page {
    unsigned texture = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;  // the open shelf: next free x, its top, its height
    bool dirty = false;                           // mip levels are out of date
  };
  // Copies `w` x `h` premultiplied RGBA texels into a free place (margin included); false when no page has room.
  bool place(const unsigned char* rgba, int w, int h, Slot& out);
  Page* pageWithRoom(int w, int h, int& x, int& y);
  Slot slotFor(const void* key, const unsigned char* rgba, int w, int h);
  // Starts again empty when the textures belong to a context that is gone.
  void followContext();
  void release();

  render::GlStamp stamp_;
  std::vector<Page> pages_;
  std::vector<unsigned> ownTextures_;  // pictures too large to pack
  std::map<const void*, Slot> slots_;
  Slot white_;
  bool whitePlaced_ = false;
};

}  // namespace tw
