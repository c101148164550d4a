// A relay from a scene object's lifecycle to event lists: enabling, disabling, and an explicit call.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace tw {

class EventScript : public Behaviour {
  TW_CLASS(EventScript, Behaviour)
 public:
  EventList OnEnableEvent;   // = empty; runs on every enabling
  EventList OnDisableEvent;  // = empty; runs on every disabling
  EventList OnCustomEvent;   // = empty; runs when DoSomeThing is called

  void DoSomeThing();
  // Binding targets that do nothing.
  void OnInfoLable() {}
  void OnCrouch() {}

  void onEnabled() override { OnEnableEvent.invoke(); }
  void onDisabled() override { OnDisableEvent.invoke(); }
};

}  // namespace tw
