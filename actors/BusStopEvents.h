// BusStopEvents: hands the stops' class-level events to scene event lists while it is enabled, so that what a
// stop does to the bus can be shown: BusStopped (a pick-up has braked the bus) runs onBusStopped, MoveBus (the
// brake let go) runs onMoveBus. One per level variant, on its bus; a variant switched off hears nothing.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace tw {

class BusStopEvents : public Behaviour {
  TW_CLASS(BusStopEvents, Behaviour)
 public:
  EventList onBusStopped;  // = empty; a stop has braked the bus for a pick-up
  EventList onMoveBus;     // = empty; a stop has let the bus go

  void BusStopped() { onBusStopped.invoke(); }
  void MoveBus() { onMoveBus.invoke(); }

  void onEnabled() override;
  void onDisabled() override;
};

}  // namespace tw
