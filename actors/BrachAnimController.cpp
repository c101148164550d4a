/*
 * Passes numbers from bound events straight to two animator integers, without checking their
 * range.
 */
#include "actors/BrachAnimController.h"

namespace tw {

TW_BIND(BrachAnimController) {
  b.field("myAnim", &BrachAnimController::myAnim);
  b.field("OnStartEvent", &BrachAnimController::OnStartEvent);
  b.method("OnSetStateForState", &BrachAnimController::OnSetStateForState);
  b.method("OnSetStateIdle", &BrachAnimController::OnSetStateIdle);
}

// The Animator is fetched at creation so that OnStartEvent, invoked later from onStart, can
// already call the state operations below.
void BrachAnimController::onCreated() { myAnim = object().getComponent<Animator>(); }

void BrachAnimController::onStart() { OnStartEvent.invoke(); }

void BrachAnimController::OnSetStateForState(int stateNum) {
  if (Animator* anim = need(myAnim, "myAnim")) anim->SetInteger("State", stateNum);
}

void BrachAnimController::OnSetStateIdle(int stateNum) {
  if (Animator* anim = need(myAnim, "myAnim")) anim->SetInteger("Idle", stateNum);
}

}  // namespace tw
