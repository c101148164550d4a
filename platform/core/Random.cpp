/*
 * Draws numbers from one generator shared by both range() overloads, so repeating a run takes the
 * same seed and the same order of calls.
 */
#include "platform/core/Random.h"

#include <random>

namespace tw::random {
namespace {
std::mt19937& engine() {
  static std::mt19937 gen(std::random_device{}());
  return gen;
}
}  // namespace

void seed(uint32_t value) { engine().seed(value); }

int range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: range(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine());
}

float range(float min, float max) {
  if (max <= min) return min;
  // Closed range: draw on [0, 1] inclusive of both ends.
  uint32_t r = engine()();
  return min + (max - min) * float(double(r) / double(std::mt19937::max()));
}
}  // namespace tw::random
