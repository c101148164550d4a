// SlotPool: sizes rounded up to whole cache lines, each size carved from blocks of its own. A freed slot is the
// next one of its size handed out, and a fresh block hands its slots out in address order.
#include "platform/core/SlotPool.h"

#include <algorithm>
#include <new>
#include <vector>

#include "platform/core/Sanitizers.h"

#if TW_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#define TW_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define TW_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define TW_POISON(p, n) ((void)(p), (void)(n))
#define TW_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace tw::slots {
namespace {

constexpr std::size_t kLine = 64;
constexpr std::size_t kClasses = 16;  // slots of 64 to 1024 bytes
constexpr std::size_t kSlotsPerBlock = 64;

class Pool {
 public:
  static bool pooled(std::size_t size) { return size <= kLine * kClasses; }

  void* take(std::size_t size) {
    SizeClass& c = classes_[classOf(size)];
    if (!c.free) grow(c, slotSize(size));
    Slot* s = c.free;
    TW_UNPOISON(s, std::max(size, sizeof(Slot)));  // the slot's tail past the object stays poisoned
    c.free = s->next;
    return s;
  }

  void give(void* memory, std::size_t size) {
    SizeClass& c = classes_[classOf(size)];
    c.free = new (memory) Slot{c.free};
    TW_POISON(memory, slotSize(size));
  }

 private:
  struct Slot { Slot* next; };
  struct SizeClass { Slot* free = nullptr; };

  static std::size_t classOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kLine; }
  static std::size_t slotSize(std::size_t size) { return (classOf(size) + 1) * kLine; }

  void grow(SizeClass& c, std::size_t slot) {
    auto* block = static_cast<std::byte*>(::operator new(slot * kSlotsPerBlock, std::align_val_t{kLine}));
    blocks_.push_back(block);
    for (std::size_t i = kSlotsPerBlock; i-- > 0;) {
      c.free = new (block + i * slot) Slot{c.free};
      TW_POISON(c.free, slot);
    }
  }

  SizeClass classes_[kClasses];
  std::vector<std::byte*> blocks_;  // kept for the run: what ends in one scene is made again in the next
};

// Never destroyed, so what ends during static teardown still has its pool.
Pool& pool() {
  static Pool* p = new Pool;
  return *p;
}

}  // namespace

void* take(std::size_t size) { return Pool::pooled(size) ? pool().take(size) : ::operator new(size); }

void give(void* memory, std::size_t size) noexcept {
  if (Pool::pooled(size)) pool().give(memory, size);
  else ::operator delete(memory);  // unsized: clang leaves sized deallocation off unless asked
}

}  // namespace tw::slots
