#include "platform/core/Math.h"

#include <algorithm>

namespace tw {

Quat Quat::axisAngle(Vec3 axis, float degrees) {
  Vec3 a = axis.normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {a.x * s, a.y * s, a.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
  // Applied right to left: z, then x, then y.
  return axisAngle({0, 1, 0}, d.y) * axisAngle({1, 0, 0}, d.x) * axisAngle({0, 0, 1}, d.z);
}

Quat Quat::aboutZ(float degrees) {
  // The turns about y and x by zero are exactly the identity; axisAngle's unit axis is written out.
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return Quat{} * Quat{0 * s, 0 * s, s, std::cos(half)};
}

Quat Quat::operator*(Quat o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::rotate(Vec3 v) const {
  Vec3 q{x, y, z};
  Vec3 t = cross(q, v) * 2.0f;
  return v + t * w + cross(q, t);
}

Quat Quat::normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return {};
  return {x / l, y / l, z / l, w / l};
}

namespace {
// Rotation matrix from three column vectors.
Quat fromBasis(Vec3 right, Vec3 up, Vec3 fwd) {
  float m00 = right.x, m01 = up.x, m02 = fwd.x;
  float m10 = right.y, m11 = up.y, m12 = fwd.y;
  float m20 = right.z, m21 = up.z, m22 = fwd.z;
  float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times the component it solves for first, picking one that is not
  // near zero. A half turn about y has trace -1 and m11 = 1, so s = 4 and y = 1; the trace branch
  // would divide by zero.
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}
}  // namespace

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.length() < 0.5f) return {};
  Vec3 r = cross(up, f);
  if (r.length() < 1e-6f) r = cross(Vec3{0, 0, 1}, f);  // looking straight up or down
  r = r.normalized();
  return fromBasis(r, cross(f, r), f);
}

Vec3 Quat::eulerAngles() const {
  // Matrix of R = Ry * Rx * Rz; R12 = -sin(x).
  Vec3 c0 = rotate({1, 0, 0}), c1 = rotate({0, 1, 0}), c2 = rotate({0, 0, 1});
  float r12 = c2.y, r02 = c2.x, r22 = c2.z, r10 = c0.y, r11 = c1.y, r00 = c0.x, r20 = c0.z;
  float sx = std::clamp(-r12, -1.0f, 1.0f);
  float ex = std::asin(sx), ey, ez;
  // Near x = 90 or 270 the y and z turns share an axis, so only their combination is known: x =
  // 90, y = 50, z = 20 reads back as 90, 30, 0.
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {  // gimbal lock: put the whole turn into y
    ey = std::atan2(-r20, r00);
    ez = 0;
  }
  return {wrapDegrees(ex * kRadToDeg), wrapDegrees(ey * kRadToDeg), wrapDegrees(ez * kRadToDeg)};
}

// The same terms as eulerAngles, each worked out only when the asked angle reads it.
float Quat::eulerAngle(int axis) const {
  Vec3 c2 = rotate({0, 0, 1});
  float sx = std::clamp(-c2.y, -1.0f, 1.0f);
  bool locked = !(std::fabs(sx) < 0.99999f);
  float radians = 0;
  if (axis == 0) {
    radians = std::asin(sx);
  } else if (axis == 1) {
    if (locked) {
      Vec3 c0 = rotate({1, 0, 0});
      radians = std::atan2(-c0.z, c0.x);
    } else {
      radians = std::atan2(c2.x, c2.z);
    }
  } else if (!locked) {
    radians = std::atan2(rotate({1, 0, 0}).y, rotate({0, 1, 0}).y);
  }
  return wrapDegrees(radians * kRadToDeg);
}

float wrapDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative angle can round to exactly 360, outside the promised range, so
  // values this close become 0.
  if (r >= 360.0f - 1e-4f) r = 0;
  return r;
}

bool sameRotation(Quat a, Quat b, float tolerance) {
  // For unit quaternions this is the cosine of half the angle between them; the default tolerance
  // accepts about 1.6 degrees.
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return d > 1.0f - tolerance;
}

}  // namespace tw
