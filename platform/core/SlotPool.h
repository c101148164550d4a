// SlotPool: memory for many small objects made and ended one at a time on the main loop (coroutine frames of
// sequences, behaviours), in blocks of same-sized slots. Objects made one after another sit side by side, so a
// frame that walks them in that order walks memory in order instead of hopping over the heap.
#pragma once
#include <cstddef>

namespace tw::slots {

// Memory for `size` bytes, aligned to a cache line when it comes from a slot; sizes above a few cache lines go
// to the heap. Main loop only: no locks.
void* take(std::size_t size);
// Gives back what take(size) returned, with the same size.
void give(void* memory, std::size_t size) noexcept;

}  // namespace tw::slots
