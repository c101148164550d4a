/*
 * Runs a real engine one frame at a time and compares the callbacks that probes write into a
 * shared journal with the exact list expected. A test usually clears the journal after its setup,
 * so that an expectation holds just the calls of the step under test. Whole lists are compared in
 * most places, so an extra callback or a changed order fails as surely as a lost one. The handle
 * tests check identity instead: a slot can be used again, and a handle to its former object must
 * still read empty.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Engine.h"

namespace tw::test {
namespace {

// Shorter than the 0.02 s physics step: one frame gives 0.017 s and no step, two give 0.033 s and
// one step. The expected lists below depend on this.
constexpr double kFrame = 1.0 / 60;

class Lifecycle : public ::testing::Test {
 protected:
  // The journal outlives a single test, so entries from an earlier one would otherwise show up in
  // this one's lists.
  void SetUp() override { journal().clear(); }
  TestProbe* probe(SceneObject* o, const char* label) {
    return o->addComponent<TestProbe>(label);
  }
  Engine engine;
};

using Calls = std::vector<std::string>;

TEST_F(Lifecycle, CreatedAndEnabledAtOnceStartBeforeTheFirstFrame) {
  SceneObject* o = engine.createObject("A");
  probe(o, "a");
  EXPECT_EQ(journal(), (Calls{"a.created", "a.enabled"}));
  journal().clear();
  engine.frame(kFrame);  // 1/60 s holds no 0.02 s physics step yet
  EXPECT_EQ(journal(), (Calls{"a.start", "a.frame", "a.after"}));
  journal().clear();
  engine.frame(kFrame);
  // 0.033 s has built up by now, enough for one physics step, which comes before onFrame. onStart
  // does not come again.
  EXPECT_EQ(journal(), (Calls{"a.physics", "a.frame", "a.after"}));
}

TEST_F(Lifecycle, ParentsEnterBeforeChildren) {
  SceneObject* parent = engine.createObject("P");
  parent->SetActive(false);
  SceneObject* child = engine.createObject("C", parent);
  // The child's probe is added first on purpose: the order expected below must come from the tree,
  // not from the order in which components were added.
  probe(child, "child");
  probe(parent, "parent");
  EXPECT_TRUE(journal().empty());
  parent->SetActive(true);
  EXPECT_EQ(journal(), (Calls{"parent.created", "parent.enabled", "child.created", "child.enabled"}));
}

TEST_F(Lifecycle, AnObjectActivatedLaterIsCreatedThenAndStartsInTheNextFrame) {
  SceneObject* o = engine.createObject("Late");
  o->SetActive(false);
  probe(o, "late");
  engine.frame(kFrame);
  EXPECT_TRUE(journal().empty());
  o->SetActive(true);
  EXPECT_EQ(journal(), (Calls{"late.created", "late.enabled"}));
  journal().clear();
  engine.frame(kFrame);
  // onStart has to come first even if this second frame also holds a physics step.
  EXPECT_EQ(journal().front(), "late.start");
}

TEST_F(Lifecycle, ADisabledBehaviourGetsNoFramesAndStartsOnlyOnce) {
  SceneObject* o = engine.createObject("A");
  TestProbe* p = probe(o, "a");
  engine.frame(kFrame);
  journal().clear();
  p->SetEnabled(false);
  engine.frame(kFrame);
  EXPECT_EQ(journal(), (Calls{"a.disabled"}));
  journal().clear();
  p->SetEnabled(true);
  engine.frame(kFrame);
  // Three frames make 0.05 s; less the step taken in the second, 0.03 s is left, so exactly one
  // step runs here. There is no second a.start after enabling again.
  EXPECT_EQ(journal(), (Calls{"a.enabled", "a.physics", "a.frame", "a.after"}));
}

TEST_F(Lifecycle, DeactivatingAParentDisablesItsChildrenAndKeepsTheirOwnFlags) {
  SceneObject* parent = engine.createObject("P");
  SceneObject* child = engine.createObject("C", parent);
  probe(child, "child");
  journal().clear();
  parent->SetActive(false);
  EXPECT_EQ(journal(), (Calls{"child.disabled"}));
  // The child's own flag stays true while its state in the tree is false, so activating the parent
  // again can bring it back.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(Lifecycle, DestroyDuringAFrameWaitsForTheEndOfTheFrame) {
  SceneObject* a = engine.createObject("A");
  SceneObject* b = engine.createObject("B");
  TestProbe* pa = probe(a, "a");
  probe(b, "b");
  ObjectRef refB(b);
  engine.frame(kFrame);
  journal().clear();
  // The lambda captures locals by reference, which holds because it runs inside the frame call
  // below. a runs before b, so b.frame in the list shows that destroy did not take effect at once.
  pa->onFrameDo = [&](TestProbe&) { engine.destroy(refB.get()); };
  engine.frame(kFrame);
  // b still runs its frame and after-frame, then goes at the end of the frame.
  EXPECT_EQ(journal(), (Calls{"a.physics", "b.physics", "a.frame", "b.frame", "a.after", "b.after", "b.disabled", "b.destroyed"}));
  EXPECT_FALSE(refB);
}

TEST_F(Lifecycle, DestroyImmediateRunsTheCallbacksNowAndEmptiesHandles) {
  SceneObject* parent = engine.createObject("P");
  SceneObject* child = engine.createObject("C", parent);
  probe(parent, "p");
  Ref<TestProbe> childProbe(probe(child, "c"));
  journal().clear();
  engine.destroyImmediate(parent);
  // The subtree is walked twice, parent first: all onDisabled calls come before the first
  // onDestroyed.
  EXPECT_EQ(journal(), (Calls{"p.disabled", "c.disabled", "p.destroyed", "c.destroyed"}));
  EXPECT_FALSE(childProbe);
  EXPECT_EQ(engine.findByPath("P"), nullptr);
  engine.frame(kFrame);  // memory goes now; nothing runs
  // The journal was not cleared since the destroy, so these are the same four entries and the
  // frame added none.
  EXPECT_EQ(journal().size(), 4u);
}

TEST_F(Lifecycle, AComponentMayDestroyItsObjectWhileBeingCreated) {
  SceneObject* o = engine.createObject("Self");
  o->SetActive(false);
  TestProbe* p = probe(o, "s");
  p->onCreatedDo = [&](TestProbe& self) { engine.destroyImmediate(&self.object()); };
  o->SetActive(true);
  // The object goes before it is enabled, so there is neither s.enabled nor a matching s.disabled.
  EXPECT_EQ(journal(), (Calls{"s.created", "s.destroyed"}));
  engine.frame(kFrame);
  EXPECT_EQ(engine.objectCount(), 0u);
}

TEST_F(Lifecycle, AStaleHandleStaysEmptyWhenItsSlotIsReused) {
  SceneObject* first = engine.createObject("First");
  ObjectRef stale(first);
  engine.destroyImmediate(first);
  // This frame frees the destroyed object's slot, which the index check at the end of the test
  // depends on.
  engine.frame(kFrame);
  SceneObject* second = engine.createObject("Second");
  EXPECT_FALSE(stale);
  EXPECT_EQ(ObjectRef(second).get(), second);
  EXPECT_EQ(stale.id().index, second->id().index);  // same slot, new generation
}

TEST_F(Lifecycle, FindsByNameTagAndComponentAmongActiveObjects) {
  SceneObject* a = engine.createObject("Hero");
  a->setTag("Player");
  SceneObject* hidden = engine.createObject("Hidden");
  probe(hidden, "h");
  hidden->SetActive(false);
  EXPECT_EQ(engine.findByName("Hero"), a);
  EXPECT_EQ(engine.findByTag("Player"), a);
  EXPECT_EQ(engine.findByName("Hidden"), nullptr);
  EXPECT_EQ(engine.findByName("Hidden", true), hidden);
  // The object is inactive, so its component is skipped unless the search is told to include
  // inactive ones.
  EXPECT_EQ(engine.findComponent<TestProbe>(), nullptr);
  EXPECT_NE(engine.findComponent<TestProbe>(true), nullptr);
}

TEST_F(Lifecycle, ASurvivingObjectOutlivesASceneSwitch) {
  SceneObject* keep = engine.createObject("Keep");
  SceneObject* child = engine.createObject("Child", keep);
  SceneObject* gone = engine.createObject("Gone");
  engine.markSurvivesLoads(child);  // marks its root
  ObjectRef goneRef(gone);
  // The new scene brings no roots of its own, so whatever is found afterwards has survived the
  // switch.
  engine.switchScene("Next", 3, {});
  EXPECT_FALSE(goneRef);
  EXPECT_EQ(engine.findByPath("Keep/Child"), child);
  EXPECT_EQ(engine.sceneName(), "Next");
}

}  // namespace
}  // namespace tw::test

namespace tw::test {
namespace {

TEST(Handles, AHandleFromAnEarlierEngineReadsEmptyInALaterOne) {
  ObjectRef kept;
  Ref<TestProbe> keptProbe;
  {
    Engine first;
    SceneObject* o = first.createObject("Old");
    kept = ObjectRef(o);
    keptProbe = Ref<TestProbe>(o->addComponent<TestProbe>());
  }
  // The first engine is gone by now; the handles declared outside the block have outlived it.
  Engine second;
  SceneObject* fresh = second.createObject("New");
  fresh->addComponent<TestProbe>();
  // Equal indexes give the test its point: the index alone cannot tell the old object from the new
  // one, so something else in the handle must.
  EXPECT_EQ(kept.id().index, fresh->id().index);
  EXPECT_FALSE(kept);
  EXPECT_FALSE(keptProbe);
}

}  // namespace
}  // namespace tw::test
