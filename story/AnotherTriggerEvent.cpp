#include "story/AnotherTriggerEvent.h"

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "progress/ProgressKeys.h"

namespace tw {

TW_BIND(AnotherTriggerEvent) {
  b.field("otherTag", &AnotherTriggerEvent::otherTag);
  b.field("OnTriggerEnterEvent", &AnotherTriggerEvent::OnTriggerEnterEvent);
  b.field("counter", &AnotherTriggerEvent::counter);
  b.state("otherObj", &AnotherTriggerEvent::otherObj);
}

void AnotherTriggerEvent::onStart() {
  SettingsStore& store = Engine::get().store();
  store.setInt(keys::TriggerCounter, 0);
  counter = store.getInt(keys::TriggerCounter);
}

void AnotherTriggerEvent::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag(otherTag)) return;
  if (auto* box = object().getComponent<BoxCollider>()) box->SetEnabled(false);
  else Engine::get().reportOnce("zone-box:" + object().path(), "Scene data: " + object().path() +
                                    " AnotherTriggerEvent has no BoxCollider to switch off; the zone may count again");
  otherObj = &other.object();
  // Runs before the count goes up: handlers of the first zone passed still read 0 from the store.
  OnTriggerEnterEvent.invoke();
  SettingsStore& store = Engine::get().store();
  store.setInt(keys::TriggerCounter, store.getInt(keys::TriggerCounter) + 1);
  counter = store.getInt(keys::TriggerCounter);
}

}  // namespace tw
