// The engine's call-laters: operations called by name on a component once their game-time delay is over.
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace tw {

void Engine::callLater(Component& owner, std::string method, double seconds) {
  laterCalls_.push_back({owner.id(), std::move(method), clock_.time() + seconds});
}

void Engine::runCallLaters() {
  const size_t n = laterCalls_.size();
  std::vector<LaterCall> due;
  std::vector<LaterCall> keep;
  for (size_t i = 0; i < n; ++i) {
    if (clock_.time() + 1e-9 >= laterCalls_[i].due) due.push_back(std::move(laterCalls_[i]));
    else keep.push_back(std::move(laterCalls_[i]));
  }
  for (size_t i = n; i < laterCalls_.size(); ++i) keep.push_back(std::move(laterCalls_[i]));
  laterCalls_ = std::move(keep);
  for (LaterCall& call : due) {
    Component* c = component(call.owner);
    if (!c) continue;  // owner gone: dropped
    const MethodInfo* m = c->classInfo().method(call.method);
    if (!m || m->arg != ArgKind::None) {
      log::error("CallLater: " + c->classInfo().name + " has no operation " + call.method + "()");
      continue;
    }
    m->call(c, {});
  }
}

}  // namespace tw
