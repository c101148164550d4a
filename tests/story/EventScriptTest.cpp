/*
 * Switches a relay's object on and off and calls it directly, with a marker object per event list
 * to show which list has run.
 */
#include "story/EventScript.h"

#include "StoryFixture.h"
#include "platform/core/SceneObject.h"

namespace tw::test {
namespace {

class LifecycleRelay : public StoryFixture {};

TEST_F(LifecycleRelay, EnablingDisablingAndTheCustomCallRunTheirLists) {
  SceneObject* o = engine.createObject("Relay");
  // Inactive first, so that enabling happens after the lists are filled.
  o->SetActive(false);
  auto* relay = o->addComponent<EventScript>();
  SceneObject* on = engine.createObject("On");
  SceneObject* off = engine.createObject("Off");
  SceneObject* custom = engine.createObject("Custom");
  for (SceneObject* m : {on, off, custom}) m->SetActive(false);
  relay->OnEnableEvent.add(entry(on, "SceneObject.SetActive", true));
  relay->OnDisableEvent.add(entry(off, "SceneObject.SetActive", true));
  relay->OnCustomEvent.add(entry(custom, "SceneObject.SetActive", true));
  o->SetActive(true);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  o->SetActive(false);
  EXPECT_TRUE(off->activeSelf());
  EXPECT_FALSE(custom->activeSelf());
  // The relay's object is inactive here; the custom call works regardless.
  relay->DoSomeThing();
  EXPECT_TRUE(custom->activeSelf());
  // Event entries find methods by name, so these names must stay bound.
  for (const char* name : {"OnInfoLable", "OnCrouch"}) EXPECT_NE(EventScript::staticClass().method(name), nullptr);
}

}  // namespace
}  // namespace tw::test
