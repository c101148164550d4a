// SlotPool: memory for many small objects made and ended one at a time on the main loop (coroutine frames of
// sequences, behaviours), in blocks of same-sized slots. Objects made one after another sit side by side, so a
// frame that walks them in that order walks memory in order instead of hopping over the heap.
#pragma once
#include <cstddef>
#include <new>

#include "platform/core/Sanitizers.h"

namespace tw::slots {

// Memory for `size` bytes, aligned to a cache line when it comes from a slot; sizes above a few cache lines go
// to the heap. Main loop only: no locks.
void* take(std::size_t size);
// Gives back what take(size) returned, with the same size.
void give(void* memory, std::size_t size) noexcept;

// What the engine's objects (behaviours, sequence frames) are made from: the pool, except in a build with
// AddressSanitizer, where the ordinary heap lets every use of an ended object be caught (a pooled slot is handed
// out again at once, before the sanitizer could see the use). The pool itself is tested in every build.
#if TW_ADDRESS_SANITIZER
inline void* takeObject(std::size_t size) { return ::operator new(size); }
inline void giveObject(void* memory, std::size_t size) noexcept { ::operator delete(memory); }
#else
inline void* takeObject(std::size_t size) { return take(size); }
inline void giveObject(void* memory, std::size_t size) noexcept { give(memory, size); }
#endif

}  // namespace tw::slots
