#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/SlotPool.h"

namespace tw::test {
namespace {

TEST(SlotPool, SameSizesSitSideBySideAndAFreedSlotIsTakenFirst) {
  // A fresh size class, so the pool's other users do not interleave.
  constexpr std::size_t kSize = 1000;
  std::vector<std::byte*> taken;
  for (int i = 0; i < 8; ++i) taken.push_back(static_cast<std::byte*>(slots::take(kSize)));
  for (std::byte* p : taken) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 64, 0u);
  for (size_t i = 1; i < taken.size(); ++i) EXPECT_EQ(taken[i] - taken[i - 1], 1024);
  slots::give(taken[3], kSize);
  EXPECT_EQ(slots::take(kSize), taken[3]);
  for (std::byte* p : taken) slots::give(p, kSize);
}

TEST(SlotPool, LiveBlocksOfMixedSizesNeverOverlap) {
  // Sizes of several classes, the heap's among them; each block is filled with its own byte and checked after
  // every block was made, half given back and made again.
  const std::size_t sizes[] = {1, 16, 64, 65, 200, 1024, 1025, 5000};
  struct Block { std::byte* p; std::size_t size; unsigned char mark; };
  std::vector<Block> blocks;
  for (int round = 0; round < 300; ++round) {
    std::size_t size = sizes[size_t(round) % std::size(sizes)];
    auto* p = static_cast<std::byte*>(slots::take(size));
    std::memset(p, round & 0xff, size);
    blocks.push_back({p, size, static_cast<unsigned char>(round & 0xff)});
  }
  for (size_t i = 0; i < blocks.size(); i += 2) {
    slots::give(blocks[i].p, blocks[i].size);
    blocks[i].p = static_cast<std::byte*>(slots::take(blocks[i].size));
    std::memset(blocks[i].p, blocks[i].mark, blocks[i].size);
  }
  for (const Block& b : blocks)
    for (std::size_t k = 0; k < b.size; ++k) ASSERT_EQ(static_cast<unsigned char>(b.p[k]), b.mark);
  for (const Block& b : blocks) slots::give(b.p, b.size);
}

}  // namespace
}  // namespace tw::test
