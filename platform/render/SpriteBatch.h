// SpriteBatch: textured, coloured quads given in world space (3D text glyphs, particle billboards), collected
// during a camera's pass and drawn in as few calls as their textures allow, in the order they were added.
// Blended by alpha, depth-tested, not depth-written, both faces, unlit.
#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/GlShader.h"
#include "platform/render/Mat4.h"

namespace tw::render {

enum class SpriteLook { Plain = 0, Picture = 1, Coverage = 2, SoftDot = 3 };

class SpriteBatch {
 public:
  SpriteBatch() = default;
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  // Corners counter-clockwise from the bottom left, with their texture coordinates.
  void quad(const Vec3 corners[4], const Vec2 uvs[4], Color color, SpriteLook look, unsigned texture = 0);
  bool empty() const { return vertices_.empty(); }
  // Draws everything added since the last flush with `viewProjection`, then forgets it.
  void flush(const Mat4& viewProjection);

 private:
  struct Vertex {
    Vec3 position;
    Vec2 uv;
    Color color;
  };
  struct Run {
    SpriteLook look;
    unsigned texture;
    int first, count;
  };
  bool ensureGl();

  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  GlShader shader_;
  unsigned vao_ = 0, vbo_ = 0;
  GlStamp stamp_;
  int uViewProjection_ = -1, uLook_ = -1, uTexture_ = -1;
};

}  // namespace tw::render
