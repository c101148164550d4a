#include "platform/core/StoreFrameCounter.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/SettingsStore.h"

namespace tw {

TW_BIND(StoreFrameCounter) { b.field("key", &StoreFrameCounter::key); }

void StoreFrameCounter::onFrame() {
  SettingsStore& store = Engine::get().store();
  const int count = store.getInt(key) + 1;
  store.setInt(key, count);
  store.setText(key + ".Text", "frame " + std::to_string(count));
  // Unbuffered to whoever watches: the line must be out before a kill can come.
  std::printf("stored %d\n", count);
  std::fflush(stdout);
}

}  // namespace tw
