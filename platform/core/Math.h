// Placement maths: vectors, rotations and colours, y-up.
// Euler angles are degrees and compose as a turn about z first, then x, then y, all about fixed axes;
// angles read back from a rotation are reported in [0, 360).
#pragma once
#include <cmath>

namespace tw {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  bool operator==(const Vec3&) const = default;
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 normalized() const { float l = length(); return l > 1e-12f ? *this / l : Vec3{}; }
  static Vec3 up() { return {0, 1, 0}; }
  static Vec3 forward() { return {0, 0, 1}; }
  static Vec3 right() { return {1, 0, 0}; }
};
inline float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

// A unit quaternion.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static Quat identity() { return {}; }
  static Quat axisAngle(Vec3 axis, float degrees);
  // z first, then x, then y, about fixed axes.
  static Quat euler(Vec3 degrees);
  static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
  // euler(0, 0, degrees) bit for bit, without its two turns by zero (flat widgets turn about z alone).
  static Quat aboutZ(float degrees);
  // Forward (+z) along `forward`, keeping `up` as close to up as it can.
  static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

  Quat operator*(Quat o) const;
  Vec3 operator*(Vec3 v) const { return rotate(v); }
  Vec3 rotate(Vec3 v) const;
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  // Each angle in [0, 360).
  Vec3 eulerAngles() const;
  // One of those angles (axis 0 x, 1 y, 2 z), the very same value, from only the terms that angle needs.
  float eulerAngle(int axis) const;
};

// Wraps an angle in degrees into [0, 360).
float wrapDegrees(float degrees);
// Approximate equality for rotations (q and -q are the same rotation).
bool sameRotation(Quat a, Quat b, float tolerance = 1e-4f);

}  // namespace tw
