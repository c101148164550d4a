// A once-only zone along a route: the first object with otherTag to enter switches the zone's box off, runs
// OnTriggerEnterEvent and adds 1 to the stored "TriggerCounter", which every zone resets to 0 at its start.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class AnotherTriggerEvent : public Behaviour {
  TW_CLASS(AnotherTriggerEvent, Behaviour)
 public:
  std::string otherTag;           // = ""; the tag that passes the zone (normally "Player")
  EventList OnTriggerEnterEvent;  // = empty; the zone was passed
  int counter = 0;                // = 0; the stored counter after this zone's last change (for inspection)

  void onStart() override;
  void onTriggerEnter(Collider& other) override;

 private:
  ObjectRef otherObj;  // the object that passed the zone
};

}  // namespace tw
