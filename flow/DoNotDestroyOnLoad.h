// DoNotDestroyOnLoad: keeps its object across scene loads. The first one wins; a later one, arriving with
// the scene it sits in, removes its whole object at once, so none of its children appear in that scene.
// The kept object itself, switched off and on again, stays kept.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class DoNotDestroyOnLoad : public Behaviour {
  TW_CLASS(DoNotDestroyOnLoad, Behaviour)
 public:
  static DoNotDestroyOnLoad* instance() { return instance_.get(); }

  void onEnabled() override;
  void onDestroyed() override;

 private:
  static inline InstanceSlot<DoNotDestroyOnLoad> instance_;
};

}  // namespace tw
