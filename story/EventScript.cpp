/*
 * Binds three event lists and three methods by name; calling DoSomeThing() runs whatever is
 * attached to OnCustomEvent.
 */
#include "story/EventScript.h"

namespace tw {

TW_BIND(EventScript) {
  b.field("OnEnableEvent", &EventScript::OnEnableEvent);
  b.field("OnDisableEvent", &EventScript::OnDisableEvent);
  b.field("OnCustomEvent", &EventScript::OnCustomEvent);
  b.method("DoSomeThing", &EventScript::DoSomeThing);
  b.method("OnInfoLable", &EventScript::OnInfoLable);
  b.method("OnCrouch", &EventScript::OnCrouch);
}

void EventScript::DoSomeThing() { OnCustomEvent.invoke(); }

}  // namespace tw
