// TriggerEvents: a designer's relay from the trigger contacts of its object's colliders to event lists, with
// a tag filter. Put it beside a trigger collider (or on a body that enters triggers) and bind `onEnter` and
// `onExit` in the scene data, e.g. to open a door or switch a panel.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class TriggerEvents : public Behaviour {
  TW_CLASS(TriggerEvents, Behaviour)
 public:
  std::string tag;   // only objects with this tag count; empty counts every object; default empty
  EventList onEnter; // invoked when a counted object's collider starts touching; default empty
  EventList onExit;  // invoked when it stops touching (not when a collider is switched off); default empty

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

 private:
  bool counts(const Collider& other) const;
  int enterCount = 0;    // counted enters so far
  int exitCount = 0;     // counted exits so far
  ObjectRef lastOther;   // the object of the last counted contact
};

}  // namespace tw
