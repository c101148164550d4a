// Random numbers for the game, seedable (--seed) so a scenario run can be repeated exactly.
#pragma once
#include <cstdint>

namespace tw::random {
void seed(uint32_t value);
// Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int range(int minInclusive, int maxExclusive);
// Uniform in the closed range [min, max].
float range(float min, float max);
}  // namespace tw::random
