/*
 * Turns each trigger or collision callback into one string appended to calls, so a test can
 * compare contacts and their order as text.
 */
#include "PhysicsTestScene.h"

namespace tw::test {

TW_BIND(ContactRecorder) {}

void ContactRecorder::onTriggerEnter(Collider& other) {
  calls.push_back("enter:" + other.object().name() + ":" + other.object().tag());
}
void ContactRecorder::onTriggerExit(Collider& other) {
  calls.push_back("exit:" + other.object().name() + ":" + other.object().tag());
}
void ContactRecorder::onCollisionEnter(SceneObject& other) { calls.push_back("hit:" + other.name()); }

}  // namespace tw::test
