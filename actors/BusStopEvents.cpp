#include "actors/BusStopEvents.h"

#include "actors/PickDropManager.h"

namespace tw {

TW_BIND(BusStopEvents) {
  b.field("onBusStopped", &BusStopEvents::onBusStopped);
  b.field("onMoveBus", &BusStopEvents::onMoveBus);
  b.method("BusStopped", &BusStopEvents::BusStopped);
  b.method("MoveBus", &BusStopEvents::MoveBus);
}

void BusStopEvents::onEnabled() {
  PickDropManager::BusStopped.subscribe(busStopped::of(*this, &BusStopEvents::BusStopped));
  PickDropManager::MoveBus.subscribe(moveBus::of(*this, &BusStopEvents::MoveBus));
}

void BusStopEvents::onDisabled() {
  PickDropManager::BusStopped.unsubscribe(busStopped::of(*this, &BusStopEvents::BusStopped));
  PickDropManager::MoveBus.unsubscribe(moveBus::of(*this, &BusStopEvents::MoveBus));
}

}  // namespace tw
