/*
 * Feeds scene JSON to buildScene and checks both outcomes: roots that switchScene then brings into
 * the engine, or error texts and no roots at all. Paths in the data turn into object handles, and
 * button steps turn into calls on bound operations, so some tests click a button and look at what
 * changed. Error messages are compared as whole text, so a reworded message has to be changed here
 * too.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace tw::test {
namespace {

// Puts one message on each line. Comparing this text, rather than testing for an empty list, makes
// a failed check print the messages themselves.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

TEST(SceneFile, BuildsTheTreeAndWiresReferences) {
  Engine engine;
  // The Go button names Probe, which comes later in the list, so references can be resolved only
  // once all the objects exist.
  json doc = json::parse(R"({"name": "S", "objects": [
    {"name": "Canvas", "children": [
      {"name": "Title", "active": false, "position": [1, 2, 3], "rotation": [0, 90, 0],
       "components": [{"type": "Text", "text": "Hi", "fontSize": 40}]},
      {"name": "Go", "components": [{"type": "Button", "onClick": [
        {"target": "Canvas/Title", "call": "SceneObject.SetActive", "arg": true},
        {"target": "Probe", "call": "TestProbe.Add", "arg": 5}]}]}]},
    {"name": "Probe", "tag": "Player", "components": [{"type": "TestProbe", "enabled": false, "items": ["Canvas/Go", null]}]}
  ]})");
  BuildResult r = buildScene(doc, "S.json", "S");
  // Stops the test here on an error, because a failed build has no roots and the lookups below
  // would return null.
  ASSERT_EQ(joined(r.errors), "");
  engine.switchScene("S", -1, r.roots);
  // Title is inactive, and a lookup by path finds it all the same.
  SceneObject* title = engine.findByPath("Canvas/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->activeSelf());
  EXPECT_EQ(title->getComponent<Text>()->text, "Hi");
  EXPECT_NEAR(title->localEulerAngles().y, 90, 1e-3);
  auto* probe = engine.findByPath("Probe")->getComponent<TestProbe>();
  EXPECT_FALSE(probe->enabled());
  EXPECT_EQ(probe->items.size(), 2u);
  EXPECT_EQ(probe->items[0].get(), engine.findByPath("Canvas/Go"));
  // A null in the list keeps its place as an empty handle, which is why the size above is 2 and
  // not 1.
  EXPECT_FALSE(probe->items[1]);
  EXPECT_EQ(engine.findByPath("Probe")->tag(), "Player");
  // Runs both steps of the button in turn: SetActive(true) on Title, then Add(5) on the probe.
  engine.findByPath("Canvas/Go")->getComponent<Button>()->click();
  EXPECT_TRUE(title->activeSelf());
  // The probe is disabled, yet the bound call reaches it: 0 + 5 = 5. Being disabled stops frame
  // callbacks, not operations.
  EXPECT_EQ(probe->count, 5);
}

// One faulty document with the full text of the first error it must give; the name is there to
// label a failure.
struct BrokenCase {
  const char* name;
  const char* doc;
  const char* message;
};

// Each broken file names the file, the JSON pointer of the fault and what is wrong.
TEST(SceneFile, ReportsEveryFaultWithFileAndPlaceAndBuildsNothing) {
  const BrokenCase cases[] = {
      {"unknown class", R"({"name":"S","objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
       "x.json:/objects/0/components/0/type: unknown component class \"Nope\""},
      {"unknown field", R"({"name":"S","objects":[{"name":"A","components":[{"type":"Text","bogus":1}]}]})",
       "x.json:/objects/0/components/0/bogus: Text has no field \"bogus\""},
      {"wrong type", R"({"name":"S","objects":[{"name":"A","components":[{"type":"Text","text":7}]}]})",
       "x.json:/objects/0/components/0/text: expected a string, found an integer"},
      {"fraction for an int", R"({"name":"S","objects":[{"name":"A","components":[{"type":"Text","fontSize":1.5}]}]})",
       "x.json:/objects/0/components/0/fontSize: expected a whole number, found 1.5"},
      {"unknown operation",
       R"({"name":"S","objects":[{"name":"A","components":[{"type":"Button","onClick":[{"target":"A","call":"SceneObject.Explode"}]}]}]})",
       "x.json:/objects/0/components/0/onClick/0/call: SceneObject has no operation \"Explode\""},
      {"bad path",
       R"({"name":"S","objects":[{"name":"A","components":[{"type":"Button","onClick":[{"target":"Nowhere","call":"SceneObject.SetActive","arg":true}]}]}]})",
       "x.json:/objects/0/components/0/onClick/0/target: no object at path \"Nowhere\""},
      {"wrong argument",
       R"({"name":"S","objects":[{"name":"A","components":[{"type":"Button","onClick":[{"target":"A","call":"SceneObject.SetActive","arg":"yes"}]}]}]})",
       "x.json:/objects/0/components/0/onClick/0/arg: expected true or false, found a string"},
      {"missing argument",
       R"({"name":"S","objects":[{"name":"A","components":[{"type":"Button","onClick":[{"target":"A","call":"SceneObject.SetActive"}]}]}]})",
       "x.json:/objects/0/components/0/onClick/0/arg: SceneObject.SetActive takes a bool"},
      {"target without the class",
       R"({"name":"S","objects":[{"name":"A","components":[{"type":"Button","onClick":[{"target":"A","call":"Text.SetEnabled","arg":true}]}]}]})",
       "x.json:/objects/0/components/0/onClick/0/target: the object at \"A\" has no Text"},
      {"bad list element",
       R"({"name":"S","objects":[{"name":"A","components":[{"type":"TestProbe","items":["A","A/B"]}]}]})",
       "x.json:/objects/0/components/0/items/1: no object at path \"A/B\""},
      {"nested child", R"({"name":"S","objects":[{"name":"A","children":[{"name":"B"},{"name":"C","position":[1,2]}]}]})",
       "x.json:/objects/0/children/1/position: expected a list of 3 numbers, found a list"},
      {"nameless object", R"({"name":"S","objects":[{"tag":"Player"}]})",
       "x.json:/objects/0/name: an object needs a non-empty \"name\""},
      {"unknown object key", R"({"name":"S","objects":[{"name":"A","colour":1}]})",
       "x.json:/objects/0/colour: unknown key \"colour\" in an object"},
      {"component without a type", R"({"name":"S","objects":[{"name":"A","components":[{"text":"Hi"}]}]})",
       "x.json:/objects/0/components/0/type: a component needs a \"type\" naming its class"},
      {"slash in a key", R"({"name":"S","objects":[{"name":"A","components":[{"type":"Text","a/b~c":1}]}]})",
       "x.json:/objects/0/components/0/a~1b~0c: Text has no field \"a/b~c\""},
      {"no objects", R"({"name":"S"})", "x.json:/objects: a scene needs a list of \"objects\""},
      {"wrong scene name", R"({"name":"T","objects":[]})", "x.json:/name: the scene is named \"T\", expected \"S\""},
  };
  // One engine serves all the cases, so an object left behind by one would also show in the counts
  // of those after it.
  Engine engine;
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    BuildResult r = buildScene(json::parse(c.doc), "x.json", "S");
    // Must stop the test when it fails, since front() on an empty vector is undefined.
    ASSERT_FALSE(r.errors.empty());
    EXPECT_EQ(r.errors.front(), c.message);
    EXPECT_TRUE(r.roots.empty());
    // Destroyed objects are freed during a frame, so one has to run before the count can be
    // expected to reach 0.
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.objectCount(), 0u) << "a broken file must leave nothing behind";
  }
}

TEST(SceneFile, ReportsEveryFaultOfAFileNotOnlyTheFirst) {
  Engine engine;
  BuildResult r = buildScene(json::parse(R"({"name":"S","objects":[
      {"name":"A","components":[{"type":"Nope"},{"type":"Text","text":1}]},{"name":""}]})"), "x.json");
  // One fault each from the unknown class, the number given as text and the empty name. They lie
  // in two components and two objects, so the build has to go on checking after a fault.
  EXPECT_EQ(r.errors.size(), 3u) << joined(r.errors);
}

TEST(SceneFile, AMissingTargetAtRunTimeIsLoggedOnceAndSkipped) {
  Engine engine;
  BuildResult r = buildScene(json::parse(R"({"name":"S","objects":[
      {"name":"Gone"},{"name":"Go","components":[{"type":"Button","onClick":[
        {"target":"Gone","call":"SceneObject.SetActive","arg":false},
        {"target":"Go","call":"Button.SetEnabled","arg":false}]}]}]})"), "x.json");
  ASSERT_TRUE(r.errors.empty());
  engine.switchScene("S", -1, r.roots);
  // Gone exists while the scene is built, so the path passes the build's check, and the target is
  // missing only when the button is clicked.
  engine.destroyImmediate(engine.findByPath("Gone"));
  // Keeps the expected log line off the test output. The setting is shared with other tests, so it
  // is turned back on after the clicks.
  log::setEcho(false);
  log::clear();
  auto* button = engine.findByPath("Go")->getComponent<Button>();
  // The first step finds no target and is logged; the second disables this very button.
  button->click();
  // Puts the button back as it was, so the second click meets the same missing target from the
  // same state.
  button->SetEnabled(true);
  button->click();
  log::setEcho(true);
  // Two clicks ran into the missing target, but one line is logged.
  EXPECT_EQ(log::lines().size(), 1u);
  EXPECT_FALSE(button->enabled());  // the step after the missing one still ran
}

}  // namespace
}  // namespace tw::test
