// BrachAnimController: sets a creature's animation states from designer-bound events. At start it invokes
// OnStartEvent, whose entries usually call its own state operations.
#pragma once
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/ObjectRef.h"

namespace tw {

class BrachAnimController : public Behaviour {
  TW_CLASS(BrachAnimController, Behaviour)
 public:
  Ref<Animator> myAnim;      // = none; set when created to the Animator on this object
  EventList OnStartEvent;    // = empty; invoked at start

  void OnSetStateForState(int stateNum);  // animator integer "State"
  void OnSetStateIdle(int stateNum);      // animator integer "Idle"

  void onCreated() override;
  void onStart() override;
};

}  // namespace tw
