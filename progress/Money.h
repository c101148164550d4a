// Money: the one way cash grows. Every addition to the stored balance and every doubling of an amount goes
// through here and stops at the largest (or smallest) 32-bit value instead of wrapping round.
#pragma once
#include <cstdint>

namespace tw::money {

// a + b, held within the int range.
int sum(int a, int b);
// 2 × a, held within the int range.
int doubled(int a);
// Adds `amount` to the stored "Currency" (absent reads as 0) and returns the new balance.
int addToBalance(int amount);

}  // namespace tw::money
