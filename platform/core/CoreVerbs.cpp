// Scenario verbs for the engine core: scenes, time, objects and their placement, reflected calls and fields,
// the app state, the store and the log.
//   screen W H                        the screen becomes W x H pixels, as a window resize or a device rotation does
//   destroy PATH                      destroys the object at PATH as the game's own destroy does (at the end of the frame)
//   devbuild true|false               the development-build flag (before the boot scene loads)
//   memory LABEL                      prints the program's resident memory, for soak runs that watch it grow
//   expect near PATH X Y Z TOLERANCE  its world position
//   expect angles PATH X Y Z [TOLERANCE]   its world rotation is the Euler turn X Y Z (degrees; default 0.1°)
//   expect component PATH CLASS present|absent    whether the object carries a component of that class
//   expect sleep never|system         the screen's sleep timeout
//   expect quality N                  the quality level (0 low to 2 high)
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/EventList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/ScenarioVerbs.h"
#include "platform/core/SettingsStore.h"

namespace tw {
namespace {

using S = ScenarioContext;
using scenario::show;

// ------------------------------------------------------------------------------------- shared checks

// Two values match when equal, numbers within a small tolerance, lists element by element.
bool sameValue(const json& found, const json& want) {
  // The first two branches exist because strict equality is too narrow: a field stored as a float
  // 0.1 reads back as 0.10000000149 and must still match a scenario's 0.1. The tolerance also
  // reaches numbers inside lists, so [0.1, 2] is compared pair by pair.
  if (found.is_number() && want.is_number()) return scenario::sameNumber(found.get<double>(), want.get<double>());
  if (found.is_array() && want.is_array()) {
    // A length mismatch fails before the loop, which indexes `want` by the length of `found`.
    if (found.size() != want.size()) return false;
    for (size_t i = 0; i < found.size(); ++i)
      if (!sameValue(found[i], want[i])) return false;
    return true;
  }
  // Strings, booleans, null and objects need exact equality, so numbers inside an object get no
  // tolerance.
  return found == want;
}

// "#3": a build index; anything else is a scene name.
bool isBuildIndex(const ScenarioToken& t) { return !t.quoted && t.text.size() > 1 && t.text[0] == '#'; }
// Call it only after isBuildIndex has said yes: it drops the first character unread. "#3" gives
// "3" and then 3, while a quoted "#3" or a bare "#" never gets here and is taken as a scene name.
int buildIndex(const ScenarioToken& t) { return S::integer({t.text.substr(1)}); }

// Lets a scenario name a scene object by its path wherever a field or argument holds a reference.
// A path that finds nothing becomes the empty handle, not an error, and the handle carries a
// generation, so it reads as null once its object is destroyed.
ReadContext runtimeContext() {
  ReadContext ctx;
  ctx.resolve = [](std::string_view path) {
    SceneObject* o = Engine::get().findByPath(path);
    return o ? o->id() : ObjectId{};
  };
  return ctx;
}

const char* trueOrFalse(bool b) { return b ? "true" : "false"; }

// ------------------------------------------------------------------------------------- scenes and time

void loadScene(S& s, const ScenarioArgs& a) {
  // needArgs checks a minimum count and takes the usage text for its message; handlers with
  // optional arguments test a.size() themselves afterwards.
  S::needArgs(a, 1, "scene NAME | scene #INDEX");
  SceneLoader& loader = Engine::get().scenes();
  bool ok = isBuildIndex(a[0]) ? loader.loadNow(buildIndex(a[0])) : loader.loadNow(a[0].text);
  s.check(ok, "scene " + a[0].text + " to load", "errors (see the log)");
}

void openFile(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 1, "open FILE");
  std::filesystem::path p(a[0].text);
  // A relative name is taken from the scenario's own folder, so a scenario works from whatever
  // directory the program was started in. Absolute paths pass unchanged.
  if (p.is_relative()) p = std::filesystem::path(s.scenarioDir()) / p;
  s.check(Engine::get().scenes().loadFileNow(p.string()), "scene file " + a[0].text + " to load", "errors (see the log)");
}

void runSeconds(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 1, "run SECONDS");
  double seconds = S::number(a[0]);
  if (seconds < 0) throw ScenarioSyntaxError{"run needs a positive number of seconds"};
  // Time is turned into whole frames by rounding. With a step of 1/60, `run 0.5` is 30 frames;
  // plain truncation could lose one when the quotient lands just under a whole number, such as
  // 29.999999.
  s.runFrames(int(std::llround(seconds / s.frameStep())));
}

void advanceFrames(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 1, "frames N");
  int n = S::integer(a[0]);
  if (n < 0) throw ScenarioSyntaxError{"frames needs a positive count"};
  s.runFrames(n);
}

void setTimeScale(S&, const ScenarioArgs& a) {
  S::needArgs(a, 1, "timescale V");
  Engine::get().clock().setTimeScale(float(S::number(a[0])));
}

void expectScene(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 1, "expect scene NAME | expect scene #INDEX");
  Engine& e = Engine::get();
  std::string found = e.sceneName() + " (#" + std::to_string(e.sceneBuildIndex()) + ")";
  bool ok = isBuildIndex(a[0]) ? e.sceneBuildIndex() == buildIndex(a[0]) : e.sceneName() == a[0].text;
  s.check(ok, "scene " + a[0].text, found);
}

void expectTimeScale(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 1, "expect timescale V");
  double want = S::number(a[0]);
  float found = Engine::get().clock().timeScale();
  // The clock keeps a float and the scenario gives a double, so 0.1 is not exactly equal on both
  // sides; the 1e-4 margin absorbs that.
  s.check(std::fabs(found - want) <= 1e-4, "timescale " + show(want), show(found));
}

void expectListener(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 2, "expect listener VOLUME paused|running");
  double want = S::number(a[0]);
  // The word is checked before the comparison below, which looks only for "paused" and would read
  // a misspelling as "running".
  if (a[1].text != "paused" && a[1].text != "running") throw ScenarioSyntaxError{"expected paused or running"};
  const AudioListenerState& l = Engine::get().listener();
  bool ok = std::fabs(l.volume - want) <= 1e-4 && l.paused == (a[1].text == "paused");
  s.check(ok, "listener " + show(want) + " " + a[1].text, show(l.volume) + (l.paused ? " paused" : " running"));
}

// ------------------------------------------------------------------------------------- objects

void activateObject(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 2, "activate PATH true|false");
  // The value is parsed before the object is looked up, so a malformed argument is noticed even
  // when the path finds nothing. The move, rotate and expect handlers keep the same order.
  bool on = S::boolean(a[1]);
  if (SceneObject* o = s.objectAt(a[0].text)) o->SetActive(on);
}

void moveObject(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 4, "move PATH X Y Z");
  // vec3 reads three tokens from the given index, here a[1] to a[3]; that is why the tolerance in
  // the near and angles checks sits at a[4].
  Vec3 p = S::vec3(a, 1);
  if (SceneObject* o = s.objectAt(a[0].text)) o->setPosition(p);
}

void rotateObject(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 4, "rotate PATH X Y Z");
  Vec3 e = S::vec3(a, 1);
  if (SceneObject* o = s.objectAt(a[0].text)) o->setEulerAngles(e);
}

// Sets PATH's world position and heading (its turn about y, upright) to OTHER's: parks a vehicle in a bay
// without driving there.
void placeObject(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 3, "place PATH ONTO OTHER");
  if (a[1].text != "ONTO") throw ScenarioSyntaxError{"expected place PATH ONTO OTHER"};
  SceneObject* o = s.objectAt(a[0].text);
  SceneObject* other = s.objectAt(a[2].text);
  if (!o || !other) return;
  Vec3 ahead = other->forward();
  float heading = std::fabs(ahead.x) < 1e-6f && std::fabs(ahead.z) < 1e-6f ? 0 : headingOf(ahead);
  o->setPosition(other->position());
  o->setEulerAngles({0, heading, 0});
}

void destroyObject(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 1, "destroy PATH");
  // This only queues the object. Engine::frame empties the queue at its end, so a scenario has to
  // run at least one frame before `expect exists PATH false` can pass.
  if (SceneObject* o = s.objectAt(a[0].text)) Engine::get().destroy(o);
}

void expectActive(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 2, "expect active PATH true|false");
  bool want = S::boolean(a[1]);
  if (SceneObject* o = s.objectAt(a[0].text))
    s.check(o->activeSelf() == want, a[0].text + " active " + a[1].text, trueOrFalse(o->activeSelf()));
}

void expectExists(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 2, "expect exists PATH true|false");
  bool want = S::boolean(a[1]);
  // Asks the engine directly instead of going through objectAt, because here a missing object is a
  // legitimate answer to compare and not a reason to skip the check.
  bool found = Engine::get().findByPath(a[0].text) != nullptr;
  s.check(found == want, a[0].text + " exists " + a[1].text, trueOrFalse(found));
}

void expectNear(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 5, "expect near PATH X Y Z TOLERANCE");
  Vec3 want = S::vec3(a, 1);
  double tolerance = S::tolerance(a[4]);
  if (SceneObject* o = s.objectAt(a[0].text)) {
    Vec3 found = o->position();
    // The tolerance is a straight-line distance, not a margin per axis: being off by 0.1 on both X
    // and Y is about 0.141 away and fails a tolerance of 0.1.
    s.check(distance(found, want) <= tolerance, a[0].text + " within " + show(tolerance) + " of " + show(want), show(found));
  }
}

// The angle in degrees between two rotations (q and -q are the same turn).
double degreesBetween(Quat a, Quat b) {
  // For unit quaternions the dot product is the cosine of half the angle between them, and the
  // absolute value folds q and -q together. Identity against a quarter turn about Y, (0, 0.7071,
  // 0, 0.7071), gives 0.7071, whose arc cosine is 45°, doubled to 90°.
  double d = std::fabs(double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w);
  // Rounding can push the dot product of two equal rotations slightly above 1, where acos returns
  // NaN and the check would fail; the min keeps it in range.
  return 2 * std::acos(std::min(1.0, d)) * 180 / 3.14159265358979323846;
}

void expectAngles(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 4, "expect angles PATH X Y Z [TOLERANCE]");
  Vec3 want = S::vec3(a, 1);
  // The default cannot be much tighter: near zero the arc cosine magnifies rounding, and a dot
  // product only 6e-8 short of 1 already reads as about 0.04°.
  double tolerance = a.size() > 4 ? S::tolerance(a[4]) : 0.1;
  if (SceneObject* o = s.objectAt(a[0].text)) {
    // Rotations are compared as turns, not as three angles, because different Euler triples can
    // describe the same turn: Y 270 and Y -90 match. The failure message still shows Euler angles
    // for reading.
    double off = degreesBetween(o->rotation(), Quat::euler(want));
    s.check(off <= tolerance, a[0].text + " turned " + show(want), show(o->eulerAngles()));
  }
}

// ------------------------------------------------------------------------------------- components by reflection

void callOperation(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 2, "call PATH Class.Method [ARG]");
  auto [cls, methodName] = S::classMember(a[1].text);
  const MethodInfo* m = cls.method(methodName);
  // An unknown operation is a mistake in the scenario and throws at once, whereas a missing
  // component further down is recorded as a failed check.
  if (!m) throw ScenarioSyntaxError{cls.name + " has no operation \"" + methodName + "\""};
  SceneObject* o = s.objectAt(a[0].text);
  if (!o) return;
  Arg arg;
  json v = a.size() > 2 ? S::value(a, 2) : json(nullptr);
  // An unquoted argument is parsed as a value first, so `12` arrives as a number. When the
  // operation takes a string, the token's raw text replaces it and the operation receives "12".
  if (m->arg == ArgKind::String && a.size() > 2 && !v.is_string()) v = a[2].text;
  std::string err = readArg(m->arg, v, runtimeContext(), arg);
  if (!err.empty()) throw ScenarioSyntaxError{a[1].text + ": " + err};
  // Operations of the object class itself need no component, so only the other classes are checked
  // for one before invokeOn runs.
  if (!cls.isObject && !o->componentOf(cls)) return s.fail("a " + cls.name + " at " + a[0].text, "none");
  invokeOn(*o, cls, *m, arg);
}

// Shared by `set` and `expect field`, so a misspelt field stops the scenario the same way in both.
// The returned reference points into the class's own field table.
const FieldInfo& fieldOf(const ClassInfo& cls, const std::string& fieldName) {
  const FieldInfo* f = cls.field(fieldName);
  if (!f) throw ScenarioSyntaxError{cls.name + " has no field \"" + fieldName + "\""};
  return *f;
}

void setField(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 3, "set PATH Class.field VALUE");
  auto [cls, fieldName] = S::classMember(a[1].text);
  const FieldInfo& f = fieldOf(cls, fieldName);
  Component* c = s.componentAt(a[0].text, cls);
  if (!c) return;
  // set reports a value it cannot take through the returned text, empty on success. The throw that
  // follows also keeps onValidate from running after a refused value.
  std::string err = f.set(c, S::value(a, 2), runtimeContext());
  if (!err.empty()) throw ScenarioSyntaxError{a[1].text + ": " + err};
  // Fields marked `designer` get the component's validation after the write, so values it derives
  // or clamps there follow the new one. Other fields are written with no callback.
  if (f.designer) c->onValidate();
}

void expectField(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 3, "expect field PATH Class.field VALUE");
  auto [cls, fieldName] = S::classMember(a[1].text);
  const FieldInfo& f = fieldOf(cls, fieldName);
  json want = S::value(a, 2);
  if (Component* c = s.componentAt(a[0].text, cls)) {
    json found = f.get(c);
    s.check(sameValue(found, want), a[1].text + " = " + want.dump(), found.dump());
  }
}

void expectEnabled(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 3, "expect enabled PATH Class true|false");
  const ClassInfo& cls = S::classNamed(a[1].text);
  bool want = S::boolean(a[2]);
  if (Component* c = s.componentAt(a[0].text, cls))
    s.check(c->enabled() == want, a[1].text + " at " + a[0].text + " enabled " + a[2].text, trueOrFalse(c->enabled()));
}

void expectComponent(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 3, "expect component PATH CLASS present|absent");
  const ClassInfo& cls = S::classNamed(a[1].text);
  // Accepting only the two words matters because the test below compares with "present" alone; a
  // typo would otherwise count as "absent" and could pass.
  if (a[2].text != "present" && a[2].text != "absent") throw ScenarioSyntaxError{"expected present or absent"};
  SceneObject* o = s.objectAt(a[0].text);
  if (!o) return;
  bool present = o->componentOf(cls) != nullptr;
  s.check(present == (a[2].text == "present"), a[1].text + " " + a[2].text + " at " + a[0].text,
          present ? "present" : "absent");
}

// ------------------------------------------------------------------------------------- the app state

void setScreen(S&, const ScenarioArgs& a) {
  S::needArgs(a, 2, "screen W H");
  int w = S::integer(a[0]), h = S::integer(a[1]);
  // Both numbers are checked before either is stored, so a refused line leaves the old screen size
  // whole.
  if (w < 1 || h < 1) throw ScenarioSyntaxError{"screen needs a width and height of at least 1 pixel"};
  AppState& app = Engine::get().app();
  app.screenWidth = w, app.screenHeight = h;
}

void setDevBuild(S&, const ScenarioArgs& a) {
  S::needArgs(a, 1, "devbuild true|false");
  Engine::get().app().developmentBuild = S::boolean(a[0]);
}

std::string sleepName(int timeout) {
  if (timeout == AppState::kNeverSleep) return "never";
  if (timeout == AppState::kSystemSleep) return "system";
  // Timeouts other than the two named constants are shown as a count of seconds, so a failed check
  // reports what was really set.
  return std::to_string(timeout) + " s";
}

void expectSleep(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 1, "expect sleep never|system");
  // Left unset on purpose: both accepted words assign it and anything else throws, so it is never
  // read without a value.
  int want;
  if (a[0].text == "never") want = AppState::kNeverSleep;
  else if (a[0].text == "system") want = AppState::kSystemSleep;
  else throw ScenarioSyntaxError{"expected never or system, found \"" + a[0].text + "\""};
  int found = Engine::get().app().sleepTimeout;
  s.check(found == want, "sleep timeout " + a[0].text, sleepName(found));
}

void expectQuality(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 1, "expect quality N");
  int want = S::integer(a[0]);
  int found = Engine::get().app().qualityLevel;
  s.check(found == want, "quality " + std::to_string(want), std::to_string(found));
}

void printMemory(S&, const ScenarioArgs& a) {
  S::needArgs(a, 1, "memory LABEL");
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    // The second number in statm is the resident size in pages. If the file cannot be opened or
    // parsed, the line is still printed with 0.
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  // Pages become kB through the page size: with 4096-byte pages each counts 4, so 2500 pages print
  // as 10000 kB.
  std::printf("memory %s: resident %ld kB\n", a[0].text.c_str(), resident * (sysconf(_SC_PAGESIZE) / 1024));
  // Flushed at once so that the figure reaches a pipe or log file even if the run is later killed.
  std::fflush(stdout);
}

// ------------------------------------------------------------------------------------- the store

void storeCommand(S&, const ScenarioArgs& a) {
  // Arguments are counted in stages because the forms differ in length: clear and reopen take none
  // after the word, delete takes a key, and set and text take a key and a value.
  S::needArgs(a, 1, "store set KEY INT | store text KEY \"TEXT\" | store delete KEY | store clear | store reopen");
  SettingsStore& store = Engine::get().store();
  const std::string& what = a[0].text;
  if (what == "clear") return store.clear();
  // reopenStore replaces the store object, so the `store` reference above dangles once it returns;
  // nothing may use it after this call.
  if (what == "reopen") return Engine::get().reopenStore();
  S::needArgs(a, 2, "store set|text|delete KEY ...");
  if (what == "delete") return store.remove(a[1].text);
  S::needArgs(a, 3, "store set KEY INT | store text KEY \"TEXT\"");
  if (what == "set") return store.setInt(a[1].text, S::integer(a[2]));
  if (what == "text") return store.setText(a[1].text, a[2].text);
  throw ScenarioSyntaxError{"unknown store command \"" + what + "\""};
}

void expectStoreRange(S& s, const ScenarioArgs& a, const std::string& found) {
  size_t dots = a[2].text.find("..");
  if (dots == std::string::npos) throw ScenarioSyntaxError{"expected LOW..HIGH"};
  // "2..10" splits at index 1 into "2" and "10", and both ends count as inside. A range written
  // high to low, such as "10..2", matches no value.
  int lo = S::integer({a[2].text.substr(0, dots)}), hi = S::integer({a[2].text.substr(dots + 2)});
  SettingsStore& store = Engine::get().store();
  const std::string& key = a[0].text;
  int v = store.getInt(key);
  // Presence is tested as well as the value, so a key that was never written cannot pass through
  // whatever getInt gives for a missing one. For 2..10, a stored 10 passes and an 11 fails.
  s.check(store.has(key) && v >= lo && v <= hi, key + " in " + a[2].text, found);
}

void expectStore(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 2, "expect store KEY == INT | expect store KEY in LOW..HIGH | expect store KEY absent");
  SettingsStore& store = Engine::get().store();
  const std::string& key = a[0].text;
  // Worked out before the form is known, since each of the three forms reports it when the check
  // fails.
  std::string found = store.has(key) ? std::to_string(store.getInt(key)) : "absent";
  if (a[1].text == "absent") return s.check(!store.has(key), key + " absent", found);
  S::needArgs(a, 3, "expect store KEY == INT | expect store KEY in LOW..HIGH");
  if (a[1].text == "==") {
    int want = S::integer(a[2]);
    return s.check(store.has(key) && store.getInt(key) == want, key + " == " + std::to_string(want), found);
  }
  if (a[1].text == "in") return expectStoreRange(s, a, found);
  throw ScenarioSyntaxError{"expected ==, in or absent"};
}

// ------------------------------------------------------------------------------------- the log

int logLinesReading(const std::string& text) {
  int n = 0;
  // Counts whole lines that equal the text exactly, not lines that contain it; each match adds 1
  // through the comparison's bool.
  for (const LogLine& l : log::lines()) n += l.text == text;
  return n;
}

void clearLog(S&, const ScenarioArgs& a) {
  S::needArgs(a, 1, "log clear");
  if (a[0].text != "clear") throw ScenarioSyntaxError{"expected: log clear"};
  // The log checks count every line still held, so a scenario clears first when it wants to judge
  // only what happens next.
  log::clear();
}

void expectLog(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 1, "expect log \"LINE\"");
  s.check(logLinesReading(a[0].text) > 0, "log line \"" + a[0].text + "\"", "none");
}

void expectNoLog(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 1, "expect nolog \"LINE\"");
  int n = logLinesReading(a[0].text);
  s.check(n == 0, "no log line \"" + a[0].text + "\"", std::to_string(n));
}

void expectLogCount(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 2, "expect logcount \"LINE\" N");
  int want = S::integer(a[1]);
  int n = logLinesReading(a[0].text);
  s.check(n == want, std::to_string(want) + " of \"" + a[0].text + "\"", std::to_string(n));
}

}  // namespace

TW_SCENARIO_VERBS(Core) {
  scenario::addVerb("scene", loadScene);
  scenario::addVerb("open", openFile);
  scenario::addVerb("run", runSeconds);
  scenario::addVerb("frames", advanceFrames);
  scenario::addVerb("timescale", setTimeScale);
  scenario::addExpect("scene", expectScene);
  scenario::addExpect("timescale", expectTimeScale);
  scenario::addExpect("listener", expectListener);

  scenario::addVerb("activate", activateObject);
  scenario::addVerb("move", moveObject);
  scenario::addVerb("rotate", rotateObject);
  scenario::addVerb("place", placeObject);
  scenario::addVerb("destroy", destroyObject);
  scenario::addExpect("active", expectActive);
  scenario::addExpect("exists", expectExists);
  scenario::addExpect("near", expectNear);
  scenario::addExpect("angles", expectAngles);

  scenario::addVerb("call", callOperation);
  scenario::addVerb("set", setField);
  scenario::addExpect("field", expectField);
  scenario::addExpect("enabled", expectEnabled);
  scenario::addExpect("component", expectComponent);

  scenario::addVerb("screen", setScreen);
  scenario::addVerb("devbuild", setDevBuild);
  scenario::addVerb("memory", printMemory);
  scenario::addExpect("sleep", expectSleep);
  scenario::addExpect("quality", expectQuality);

  scenario::addVerb("store", storeCommand);
  scenario::addExpect("store", expectStore);

  scenario::addVerb("log", clearLog);
  scenario::addExpect("log", expectLog);
  scenario::addExpect("nolog", expectNoLog);
  scenario::addExpect("logcount", expectLogCount);
}

}  // namespace tw
