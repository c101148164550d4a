/*
 * Filters trigger contacts by tag, then counts them, remembers the other object and fires the
 * matching event list. Contacts that fail the filter leave all state as it was.
 */
#include "platform/physics/TriggerEvents.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace tw {

TW_BIND(TriggerEvents) {
  b.field("tag", &TriggerEvents::tag);
  b.field("onEnter", &TriggerEvents::onEnter);
  b.field("onExit", &TriggerEvents::onExit);
  b.state("enterCount", &TriggerEvents::enterCount);
  b.state("exitCount", &TriggerEvents::exitCount);
  b.state("lastOther", &TriggerEvents::lastOther);
}

bool TriggerEvents::counts(const Collider& other) const { return tag.empty() || other.object().compareTag(tag); }

void TriggerEvents::onTriggerEnter(Collider& other) {
  if (!counts(other)) return;
  ++enterCount;
  lastOther = &other.object();
  // Invoked last, so listeners already see the new count and lastOther.
  onEnter.invoke();
}

void TriggerEvents::onTriggerExit(Collider& other) {
  if (!counts(other)) return;
  ++exitCount;
  lastOther = &other.object();
  onExit.invoke();
}

}  // namespace tw
