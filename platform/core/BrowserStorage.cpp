#include "platform/core/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// One copy at a time (IndexedDB takes writes in order but syncfs does not queue): a request during a copy
// marks it to be run again when the copy ends.
EM_JS(void, tw_persist_store, (), {
  var s = Module.twStoreSync || (Module.twStoreSync = {running : false, again : false});
  if (s.running) {
    s.again = true;
    return;
  }
  s.running = true;
  FS.syncfs(false, function(err) {
    s.running = false;
    if (err) console.warn("Store: could not copy to IndexedDB: " + err);
    if (s.again) {
      s.again = false;
      _tw_persist_store_again();
    }
  });
});

extern "C" EMSCRIPTEN_KEEPALIVE void tw_persist_store_again() { tw_persist_store(); }

namespace tw::browser_storage {
void persist() { tw_persist_store(); }
}  // namespace tw::browser_storage

#else
namespace tw::browser_storage {
void persist() {}
}  // namespace tw::browser_storage
#endif
