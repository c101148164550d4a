/*
 * Builds and combines the 4 x 4 matrices that take points from object space through the camera to
 * clip space. Storage is column by column, so m[12] to m[14] hold the translation, and vectors are
 * multiplied as columns on the right. In a product the right-hand matrix therefore acts first:
 * projection * view * model. view() turns the camera's forward axis into -z, which is the
 * direction both projections expect.
 */
#include "platform/render/Mat4.h"

namespace tw::render {

// Scales first, then rotates, then moves. With no rotation, scale 2 and p = (5, 0, 0), the point
// (1, 0, 0) lands at (7, 0, 0). `q` should have unit length, or it may add scale of its own.
Mat4 Mat4::trs(Vec3 p, Quat q, Vec3 s) {
  Vec3 x = q.rotate({1, 0, 0}) * s.x, y = q.rotate({0, 1, 0}) * s.y, z = q.rotate({0, 0, 1}) * s.z;
  Mat4 r;
  r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z, r.m[3] = 0;
  r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z, r.m[7] = 0;
  r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z, r.m[11] = 0;
  r.m[12] = p.x, r.m[13] = p.y, r.m[14] = p.z, r.m[15] = 1;
  return r;
}

// The inverse of the camera's placement, with z negated. A camera at (0, 0, -10) without rotation
// sees the origin at z = -10, in front of it. The negated row makes the determinant -1, so
// triangle winding is mirrored.
Mat4 Mat4::view(Vec3 p, Quat q) {
  Vec3 r = q.rotate({1, 0, 0}), u = q.rotate({0, 1, 0}), f = q.rotate({0, 0, 1});
  Mat4 v;
  // Rows: right, up, -forward.
  v.at(0, 0) = r.x, v.at(0, 1) = r.y, v.at(0, 2) = r.z, v.at(0, 3) = -dot(r, p);
  v.at(1, 0) = u.x, v.at(1, 1) = u.y, v.at(1, 2) = u.z, v.at(1, 3) = -dot(u, p);
  v.at(2, 0) = -f.x, v.at(2, 1) = -f.y, v.at(2, 2) = -f.z, v.at(2, 3) = dot(f, p);
  v.at(3, 0) = 0, v.at(3, 1) = 0, v.at(3, 2) = 0, v.at(3, 3) = 1;
  return v;
}

// `fovY` is the full vertical angle in degrees; `n` and `f` are positive distances and must
// differ. Depth maps to -1 to 1 after division by w = -z. With n = 1 and f = 100, z = -1 gives
// -1/1 = -1 and z = -100 gives 100/100 = 1.
Mat4 Mat4::perspective(float fovY, float aspect, float n, float f) {
  float t = 1.0f / std::tan(fovY * kDegToRad * 0.5f);
  Mat4 r;
  for (float& v : r.m) v = 0;
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  r.at(2, 2) = (f + n) / (n - f);
  r.at(2, 3) = 2 * f * n / (n - f);
  r.at(3, 2) = -1;
  return r;
}

Mat4 Mat4::orthographic(float halfHeight, float aspect, float n, float f) {
  float halfWidth = halfHeight * aspect;
  // Only four entries are written, so this relies on a default Mat4 being the identity. With n = 0
  // and f = 10, z = 0 maps to -1 and z = -10 to 1.
  Mat4 r;
  r.at(0, 0) = 1.0f / halfWidth;
  r.at(1, 1) = 1.0f / halfHeight;
  r.at(2, 2) = -2.0f / (f - n);
  r.at(2, 3) = -(f + n) / (f - n);
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  // The result is built apart from both operands, so a matrix can be multiplied into itself.
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
          m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Drops w without dividing by it, so it suits placement and view matrices, not a perspective one.
Vec3 Mat4::transformPoint(Vec3 p) const {
  Vec4 r = *this * Vec4{p.x, p.y, p.z, 1};
  return {r.x, r.y, r.z};
}

Vec3 Mat4::transformDirection(Vec3 d) const {
  // With w = 0 the translation has no effect; scale still changes the length.
  Vec4 r = *this * Vec4{d.x, d.y, d.z, 0};
  return {r.x, r.y, r.z};
}

// Signed volume scale of the upper 3 x 3 part, negative when the matrix mirrors: scale (2, 3, -1)
// gives -6.
float Mat4::det3() const { return dot(column(0), cross(column(1), column(2))); }

Mat4 Mat4::inverse() const {
  // Cofactor expansion; fine for the few inversions a frame needs.
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first stored column, reusing the cofactors just computed.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The limit is absolute, not relative to the entries: a uniform scale of 1e-7 has determinant
  // 1e-21 and already counts as singular. The caller then gets a default Mat4, with no sign of
  // failure.
  if (std::fabs(det) < 1e-20f) return {};
  Mat4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

}  // namespace tw::render
