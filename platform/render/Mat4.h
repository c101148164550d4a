// Mat4: 4 x 4 matrices for placement and projection, column-major as OpenGL reads them (m[column * 4 + row]).
// Projections map the camera's view space (x right, y up, looking down -z) into clip space, z in -1..1.
#pragma once
#include "platform/core/Math.h"

namespace tw::render {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
};

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  // Translation, then rotation, then scale applied to a point: T * R * S.
  static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
  // A camera's view: world -> view space, from its world position and rotation (its +z becomes -z).
  static Mat4 view(Vec3 position, Quat rotation);
  // `fovYDegrees` the vertical field of view; aspect = width / height; near, far > 0.
  static Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
  // `halfHeight` world units above and below the centre; `halfHeight * aspect` to each side.
  static Mat4 orthographic(float halfHeight, float aspect, float nearClip, float farClip);

  float& at(int row, int column) { return m[column * 4 + row]; }
  float at(int row, int column) const { return m[column * 4 + row]; }
  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  Vec3 transformPoint(Vec3 p) const;      // w = 1, no perspective divide
  Vec3 transformDirection(Vec3 d) const;  // w = 0
  Vec3 column(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}; }
  // The general inverse; the identity when the matrix is singular.
  Mat4 inverse() const;
  // Determinant of the upper 3 x 3: negative for a mirroring placement.
  float det3() const;
};

}  // namespace tw::render
