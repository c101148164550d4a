// UiBatch: a frame's user-interface geometry in one dynamic vertex buffer, drawn in order as runs that share a
// texture and stencil state (consecutive quads with one picture cost one draw call). Screen pixels, origin top
// left; premultiplied alpha. GL 3.3 core kept inside the GLES 3.0 subset (the shaders port as `#version 300 es`).
//
// Masks use the stencil buffer: a mask's shape is drawn alpha-tested into it (level + 1 where the level is
// now), its children draw where the stencil holds the new level, and the shape is drawn again to step back.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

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

  // Compiles the shader and makes the buffers in the current context; false (logged once) on failure.
  bool init();
  bool ready() const { return program_ != 0; }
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
  // A texture the batch owns: RGBA premultiplied, rows top first.
  unsigned makeTexture(int width, int height, const uint8_t* rgba, bool mipmaps);
  // An empty square RGBA texture of `size` texels with mip levels 0 to `maxLevel`, filled piecewise by
  // updateTexture(); mip levels are rebuilt by rebuildMipmaps().
  unsigned makeAtlasTexture(int size, int maxLevel);
  void updateTexture(unsigned texture, int x, int y, int width, int height, const uint8_t* rgba);
  void rebuildMipmaps(unsigned texture);
  void deleteTexture(unsigned texture);
  size_t vertexCount() const { return vertices_.size(); }

 private:
  struct State {
    unsigned texture = 0;
    int stencilRef = 0;
    int stencilOp = 0;        // 0 keep, 1 increment, -1 decrement
    bool colorWrite = true;
    bool operator==(const State&) const = default;
  };
  struct Run {
    State state;
    uint32_t firstIndex, indexCount;
  };
  void switchState(const State& s);

  unsigned program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
  int screenLoc_ = -1, alphaCutLoc_ = -1, textureLoc_ = -1;
  int stencilBits_ = 0;
  bool failed_ = false;
  void* context_ = nullptr;  // the GL context its objects live in
  int screenW_ = 1, screenH_ = 1;
  State state_;
  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Run> runs_;
  std::vector<unsigned> textures_;  // made by makeTexture, freed with the batch
};

}  // namespace tw
