// A relay from contacts to event lists: an object with otherTag entering the trigger disarms it (its own object
// goes inactive) and runs OnTriggerEnterEvent; anything leaving runs OnTriggerExitEvent; a tagged collision runs
// OnCollisionEnterEvent.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class OnTriggerEnvent : public Behaviour {
  TW_CLASS(OnTriggerEnvent, Behaviour)
 public:
  EventList OnTriggerEnterEvent;    // = empty; a tagged object entered
  EventList OnTriggerExitEvent;     // = empty; any object left
  EventList OnCollisionEnterEvent;  // = empty; a tagged object collided
  std::string otherTag;             // = ""; exact, case-sensitive

  // Activates (true) or deactivates (false) the last object that matched the tag.
  void SetOtherObject(bool other);

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void onCollisionEnter(SceneObject& other) override;

 private:
  ObjectRef otherObj;  // the last object that matched the tag
};

}  // namespace tw
