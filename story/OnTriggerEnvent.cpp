/*
 * Filters physics contacts by tag and passes them to event lists, remembering the matched object
 * in otherObj. Both enter handlers store it before they run their list, so a list entry that calls
 * SetOtherObject acts on the object that has just made contact.
 */
#include "story/OnTriggerEnvent.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace tw {

TW_BIND(OnTriggerEnvent) {
  b.field("OnTriggerEnterEvent", &OnTriggerEnvent::OnTriggerEnterEvent);
  b.field("OnTriggerExitEvent", &OnTriggerEnvent::OnTriggerExitEvent);
  b.field("OnCollisionEnterEvent", &OnTriggerEnvent::OnCollisionEnterEvent);
  b.field("otherTag", &OnTriggerEnvent::otherTag);
  b.state("otherObj", &OnTriggerEnvent::otherObj);
  b.method("SetOtherObject", &OnTriggerEnvent::SetOtherObject);
}

void OnTriggerEnvent::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag(otherTag)) return;
  // Disarmed before the list runs, so a list that re-activates the object arms it again.
  object().SetActive(false);
  otherObj = &other.object();
  OnTriggerEnterEvent.invoke();
}

// No tag test here, and otherObj stays as it was: SetOtherObject still acts on the last match, not
// on the object leaving.
void OnTriggerEnvent::onTriggerExit(Collider&) { OnTriggerExitEvent.invoke(); }

// Unlike the trigger, this leaves its own object active, so a later tagged collision runs the list
// again.
void OnTriggerEnvent::onCollisionEnter(SceneObject& other) {
  log::info("outside Tag Trigger Enter");
  if (!other.compareTag(otherTag)) return;
  log::info("Inside Tag Trigger Enter");
  otherObj = &other;
  OnCollisionEnterEvent.invoke();
}

void OnTriggerEnvent::SetOtherObject(bool other) {
  if (SceneObject* o = need(otherObj, "otherObj")) o->SetActive(other);
}

}  // namespace tw
