// UiBatch: a frame's user-interface geometry in one dynamic vertex buffer, drawn in order as runs that share a
// texture and stencil state (consecutive quads with one picture cost one draw call). Screen pixels, origin top
// left; premultiplied alpha. Its GL objects belong to the context they were made in: after that context is lost
// init() makes them again in the new one.
//
// Masks use the stencil buffer: a mask's shape is drawn alpha-tested into it (level + 1 where the level is
// now), its children draw where the stencil holds the new level, and the shape is drawn again to step back. Only
// the area of the masks and their children is cleared before drawing, as nothing else reads the stencil, and a
// frame's last step-backs are left out, as nothing after them reads it.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/GlContext.h"
#include "platform/render/GlShader.h"

namespace tw {

struct UiVertex {
  float x, y;     // screen pixels
  float u, v;
  uint8_t r, g, b, a;  // straight alpha; premultiplied in the shader
};

class UiBatch {
 public:
  UiBatch() = default;
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  // Compiles the shader and makes the buffers in the current context (again when the context they were made in
  // is gone); false (logged once) on failure.
  bool init();
  bool ready() const { return shader_.ready() && maskShader_.ready(); }
  // Counts the times its GL objects were made, so owners of textures drawn through it know to make theirs again.
  unsigned builds() const { return builds_; }
  // Whether the default framebuffer has stencil bits (masks clip only then).
  bool hasStencil() const { return stencilBits_ > 0; }

  // Starts a frame drawn over `screenWidth` x `screenHeight` pixels into a `framebufferWidth` x
  // `framebufferHeight` drawable.
  void begin(int screenWidth, int screenHeight, int framebufferWidth, int framebufferHeight);
  // Drawing state for what follows. `maskLevel`: how many masks enclose it.
  void setTexture(unsigned texture);
  void setMaskLevel(int maskLevel);
  // What follows writes a mask shape: `push` raises the stencil from `level` to level + 1, else lowers it back;
  // `visible` also draws it in colour. End with setMaskLevel().
  void writeMask(int level, bool push, bool visible);
  // A quad (corners in order around it) and a fan of triangles from points[0].
  void quad(const Vec2 p[4], const Vec2 uv[4], Color color);
  void fan(const Vec2* points, const Vec2* uvs, size_t count, Color color);
  // Uploads and draws everything since begin(). Returns the number of draw calls.
  int end();

  unsigned whiteTexture() const { return white_; }
  size_t vertexCount() const { return vertices_.size(); }

 private:
  struct State {
    unsigned texture = 0;
    int stencilRef = 0;
    int stencilOp = 0;        // 0 keep, 1 increment, -1 decrement
    bool colorWrite = true;
    bool operator==(const State&) const = default;
    // A mask's shape (written into the stencil) or what is drawn inside a mask (tested against it).
    bool usesStencil() const { return stencilOp != 0 || stencilRef != 0; }
  };
  struct Run {
    State state;
    uint32_t firstIndex, indexCount;
  };
  void switchState(const State& s);
  void clearStencilUnderMasks();
  void release();

  render::GlShader shader_;      // plain pictures
  render::GlShader maskShader_;  // mask shapes: alpha-tested
  render::GlStamp stamp_;  // the context of the buffers and the white texture
  unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0, builds_ = 0;
  int stencilBits_ = 0;
  bool failed_ = false;
  int screenW_ = 1, screenH_ = 1, framebufferW_ = 1, framebufferH_ = 1;
  // Screen pixels covered by what tests or writes the stencil this frame (min x, min y, max x, max y); empty
  // when min > max.
  float maskBounds_[4] = {};
  State state_;
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Run> runs_;
};

}  // namespace tw
