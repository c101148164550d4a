// Scenario verbs for the engine core: scenes, time, calls, fields, the store, the log, links, widgets.
//   screen W H        the screen becomes W x H pixels, as a window resize or a device rotation does
//   destroy PATH      destroys the object at PATH as the game's own destroy does (at the end of the frame)
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/EventList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/ScenarioVerbs.h"
#include "platform/core/SettingsStore.h"
#include "platform/input/Input.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tw {
namespace {

using S = ScenarioContext;

// Stream formatting keeps numbers short in messages: 0.5 prints as "0.5", where std::to_string
// would give "0.500000".
std::string fmt(double v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

// Two values match when equal, numbers within a small tolerance, lists element by element.
bool sameValue(const json& a, const json& b) {
  // The tolerance scales with b, the wanted value, but never drops below 0.0001: a wanted 1000
  // accepts a difference of 0.1, a wanted 0.5 accepts 0.0001.
  if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= 1e-4 * std::max(1.0, std::fabs(b.get<double>()));
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!sameValue(a[i], b[i])) return false;
    return true;
  }
  // Strings, booleans, null and mixed kinds need exact equality; a number never matches its text
  // form.
  return a == b;
}

// "Class.name" split in two; the class must be known.
const ClassInfo& classOf(const std::string& dotted, std::string& member) {
  // Splits at the last dot, so any earlier dots stay in the class name: "A.B.c" gives class "A.B"
  // and member "c".
  size_t dot = dotted.rfind('.');
  if (dot == std::string::npos) throw ScenarioSyntaxError{"expected Class.member, found \"" + dotted + "\""};
  const ClassInfo* cls = reflection::find(dotted.substr(0, dot));
  if (!cls) throw ScenarioSyntaxError{"unknown class \"" + dotted.substr(0, dot) + "\""};
  member = dotted.substr(dot + 1);
  return *cls;
}

// The component of `cls` at PATH (or null after a failure naming what was missing).
Component* componentAt(S& s, const std::string& path, const ClassInfo& cls) {
  SceneObject* o = s.objectAt(path);
  if (!o) return nullptr;
  Component* c = o->componentOf(cls);
  // The failure is recorded here, so callers just return on null without reporting it a second
  // time.
  if (!c) s.fail("a " + cls.name + " at " + path, "none");
  return c;
}

// Lets values written in a scenario refer to scene objects by path. A path that matches nothing
// resolves to an empty id and raises no error at this point.
ReadContext runtimeContext() {
  ReadContext ctx;
  ctx.resolve = [](std::string_view path) {
    SceneObject* o = Engine::get().findByPath(path);
    return o ? o->id() : ObjectId{};
  };
  return ctx;
}

void loadAndWait(S& s, const ScenarioToken& what) {
  SceneLoader& loader = Engine::get().scenes();
  bool ok;
  // Only an unquoted # followed by something is a build index: #2 loads index 2, while "#2" in
  // quotes or a lone # is taken as a scene name.
  if (!what.quoted && what.text.size() > 1 && what.text[0] == '#') {
    int index = S::integer({what.text.substr(1)});
    ok = loader.loadNow(index);
  } else {
    ok = loader.loadNow(what.text);
  }
  s.check(ok, "scene " + what.text + " to load", "errors (see the log)");
}

}  // namespace

// Registers the handlers by name. They throw ScenarioSyntaxError when the line itself is
// malformed, such as an unknown class or a bad range, and use s.fail or s.check when the line is
// sound but the game is not in the expected state. Keep that split when adding a verb.
TW_SCENARIO_VERBS(Core) {
  scenario::addVerb("scene", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 1, "scene NAME | scene #INDEX");
    loadAndWait(s, a[0]);
  });
  scenario::addVerb("open", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 1, "open FILE");
    std::filesystem::path p(a[0].text);
    // A relative file is looked up from the scenario's own folder, so the result does not depend
    // on the working directory.
    if (p.is_relative()) p = std::filesystem::path(s.scenarioDir()) / p;
    s.check(Engine::get().scenes().loadFileNow(p.string()), "scene file " + a[0].text + " to load", "errors (see the log)");
  });
  scenario::addVerb("run", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 1, "run SECONDS");
    double seconds = S::number(a[0]);
    if (seconds < 0) throw ScenarioSyntaxError{"run needs a positive number of seconds"};
    // Time is turned into whole frames by rounding: with a frame step of 0.02, "run 0.5" gives 25
    // frames, and a time under half a step gives none.
    s.runFrames(int(std::llround(seconds / s.frameStep())));
  });
  scenario::addVerb("frames", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 1, "frames N");
    int n = S::integer(a[0]);
    if (n < 0) throw ScenarioSyntaxError{"frames needs a positive count"};
    s.runFrames(n);
  });
  scenario::addVerb("call", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 2, "call PATH Class.Method [ARG]");
    std::string methodName;
    const ClassInfo& cls = classOf(a[1].text, methodName);
    // The method is looked up through reflection, so only operations the class has registered can
    // be called.
    const MethodInfo* m = cls.method(methodName);
    if (!m) throw ScenarioSyntaxError{cls.name + " has no operation \"" + methodName + "\""};
    SceneObject* o = s.objectAt(a[0].text);
    if (!o) return;
    Arg arg;
    // needArgs sets a minimum, so the third argument may be left out; the method's argument is
    // then read from null.
    json v = a.size() > 2 ? S::value(a, 2) : json(nullptr);
    // An unquoted word such as 12 would be parsed as a number. When the method takes a string, the
    // raw text of the token is used instead.
    if (m->arg == ArgKind::String && a.size() > 2 && !v.is_string()) v = a[2].text;
    std::string err = readArg(m->arg, v, runtimeContext(), arg);
    if (!err.empty()) throw ScenarioSyntaxError{a[1].text + ": " + err};
    // Methods of the object class itself need no component, so the check applies only to component
    // classes.
    if (!cls.isObject && !o->componentOf(cls)) return s.fail("a " + cls.name + " at " + a[0].text, "none");
    invokeOn(*o, cls, *m, arg);
  });
  scenario::addVerb("click", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 1, "click PATH");
    auto* b = static_cast<Button*>(componentAt(s, a[0].text, Button::staticClass()));
    if (!b) return;
    // A refused click is a failure, and the message tells the two causes apart: a button that is
    // interactable but still refuses is reported as not active.
    if (!b->click()) s.fail("the button " + a[0].text + " to be clickable", b->interactable ? "it is not active" : "not interactable");
  });
  scenario::addVerb("set", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 3, "set PATH Class.field VALUE");
    std::string fieldName;
    const ClassInfo& cls = classOf(a[1].text, fieldName);
    const FieldInfo* f = cls.field(fieldName);
    if (!f) throw ScenarioSyntaxError{cls.name + " has no field \"" + fieldName + "\""};
    Component* c = componentAt(s, a[0].text, cls);
    if (!c) return;
    // The setter converts the value and returns an error text, empty on success. A value of the
    // wrong kind therefore ends as a syntax error, not as a failed expectation.
    std::string err = f->set(c, S::value(a, 2), runtimeContext());
    if (!err.empty()) throw ScenarioSyntaxError{a[1].text + ": " + err};
    // Designer fields get the same follow-up as an edit of the settings; TreeSwinger, for one,
    // redraws its trees in onValidate.
    if (f->designer) c->onValidate();
  });
  scenario::addVerb("activate", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 2, "activate PATH true|false");
    // Parsed before the object is looked up, so a misspelt flag is reported even when the path is
    // missing too.
    bool on = S::boolean(a[1]);
    if (SceneObject* o = s.objectAt(a[0].text)) o->SetActive(on);
  });
  scenario::addVerb("move", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 4, "move PATH X Y Z");
    Vec3 p{float(S::number(a[1])), float(S::number(a[2])), float(S::number(a[3]))};
    if (SceneObject* o = s.objectAt(a[0].text)) o->setPosition(p);
  });
  scenario::addVerb("rotate", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 4, "rotate PATH X Y Z");
    // Euler angles, set as an absolute rotation rather than added to the current one.
    Vec3 e{float(S::number(a[1])), float(S::number(a[2])), float(S::number(a[3]))};
    if (SceneObject* o = s.objectAt(a[0].text)) o->setEulerAngles(e);
  });
  scenario::addVerb("screen", [](S&, const ScenarioArgs& a) {
    S::needArgs(a, 2, "screen W H");
    int w = S::integer(a[0]), h = S::integer(a[1]);
    if (w < 1 || h < 1) throw ScenarioSyntaxError{"screen needs a width and height of at least 1 pixel"};
    AppState& app = Engine::get().app();
    // Written only after both sizes have been parsed and checked, so a rejected line leaves the
    // screen as it was.
    app.screenWidth = w, app.screenHeight = h;
  });
  scenario::addVerb("destroy", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 1, "destroy PATH");
    if (SceneObject* o = s.objectAt(a[0].text)) Engine::get().destroy(o);
  });
  scenario::addVerb("key", [](S&, const ScenarioArgs& a) {
    S::needArgs(a, 1, "key NAME");
    Input::get().tapKey(a[0].text);
  });
  scenario::addVerb("timescale", [](S&, const ScenarioArgs& a) {
    S::needArgs(a, 1, "timescale V");
    Engine::get().clock().setTimeScale(float(S::number(a[0])));
  });
  scenario::addVerb("store", [](S&, const ScenarioArgs& a) {
    S::needArgs(a, 1, "store set KEY INT | store text KEY \"TEXT\" | store delete KEY | store clear | store reopen");
    SettingsStore& store = Engine::get().store();
    const std::string& what = a[0].text;
    // The forms need one, two or three arguments, so the count is checked again as each longer
    // form is reached. "store clear" and "store reopen" must be handled before the check for a
    // key.
    if (what == "clear") return store.clear();
    if (what == "reopen") return Engine::get().reopenStore();
    S::needArgs(a, 2, "store set|text|delete KEY ...");
    if (what == "delete") return store.remove(a[1].text);
    S::needArgs(a, 3, "store set KEY INT | store text KEY \"TEXT\"");
    if (what == "set") return store.setInt(a[1].text, S::integer(a[2]));
    if (what == "text") return store.setText(a[1].text, a[2].text);
    throw ScenarioSyntaxError{"unknown store command \"" + what + "\""};
  });
  scenario::addVerb("log", [](S&, const ScenarioArgs& a) {
    S::needArgs(a, 1, "log clear");
    if (a[0].text != "clear") throw ScenarioSyntaxError{"expected: log clear"};
    log::clear();
  });
  // "memory LABEL": prints the program's resident memory, for soak runs that watch it grow.
  scenario::addVerb("memory", [](S&, const ScenarioArgs& a) {
    S::needArgs(a, 1, "memory LABEL");
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
      // Linux lists the sizes in statm in pages: the total first, the resident part second. If the
      // file cannot be opened or read, the line prints 0.
      if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
      std::fclose(f);
    }
    // Converts pages to kB: with 4096-byte pages the factor is 4, so 2500 resident pages print as
    // 10000 kB.
    std::printf("memory %s: resident %ld kB\n", a[0].text.c_str(), resident * (sysconf(_SC_PAGESIZE) / 1024));
    std::fflush(stdout);
  });

  scenario::addExpect("store", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 2, "expect store KEY == INT | expect store KEY in LOW..HIGH | expect store KEY absent");
    SettingsStore& store = Engine::get().store();
    const std::string& key = a[0].text;
    // Text for the failure message only; the comparisons below read the store again.
    std::string found = store.has(key) ? std::to_string(store.getInt(key)) : "absent";
    if (a[1].text == "absent") return s.check(!store.has(key), key + " absent", found);
    S::needArgs(a, 3, "expect store KEY == INT | expect store KEY in LOW..HIGH");
    if (a[1].text == "==") {
      int want = S::integer(a[2]);
      // The key must exist as well: without that test a missing key could pass through getInt's
      // fallback value.
      return s.check(store.has(key) && store.getInt(key) == want, key + " == " + std::to_string(want), found);
    }
    if (a[1].text == "in") {
      size_t dots = a[2].text.find("..");
      if (dots == std::string::npos) throw ScenarioSyntaxError{"expected LOW..HIGH"};
      // Both ends count as inside. "-5..10" splits at the first pair of dots into -5 and 10, so 10
      // passes and 11 fails.
      int lo = S::integer({a[2].text.substr(0, dots)}), hi = S::integer({a[2].text.substr(dots + 2)});
      int v = store.getInt(key);
      return s.check(store.has(key) && v >= lo && v <= hi, key + " in " + a[2].text, found);
    }
    throw ScenarioSyntaxError{"expected ==, in or absent"};
  });
  scenario::addExpect("text", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 2, "expect text PATH \"TEXT\"");
    // The whole text must match exactly, including case and spaces.
    if (auto* t = static_cast<Text*>(componentAt(s, a[0].text, Text::staticClass())))
      s.check(t->text == a[1].text, "text \"" + a[1].text + "\" at " + a[0].text, "\"" + t->text + "\"");
  });
  scenario::addExpect("active", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 2, "expect active PATH true|false");
    bool want = S::boolean(a[1]);
    // Compares the object's own switch, not its parents': an object that is on below a parent that
    // is off still counts as active.
    if (SceneObject* o = s.objectAt(a[0].text))
      s.check(o->activeSelf() == want, a[0].text + " active " + a[1].text, o->activeSelf() ? "true" : "false");
  });
  scenario::addExpect("exists", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 2, "expect exists PATH true|false");
    bool want = S::boolean(a[1]);
    // Looks the path up directly instead of through s.objectAt, because a missing object is a
    // valid answer here and not a failure.
    bool found = Engine::get().findByPath(a[0].text) != nullptr;
    s.check(found == want, a[0].text + " exists " + a[1].text, found ? "true" : "false");
  });
  scenario::addExpect("enabled", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 3, "expect enabled PATH Class true|false");
    // The argument is a bare class name without a member, so classOf, which insists on a dot, does
    // not fit.
    const ClassInfo* cls = reflection::find(a[1].text);
    if (!cls) throw ScenarioSyntaxError{"unknown class \"" + a[1].text + "\""};
    bool want = S::boolean(a[2]);
    if (Component* c = componentAt(s, a[0].text, *cls))
      s.check(c->enabled() == want, a[1].text + " at " + a[0].text + " enabled " + a[2].text, c->enabled() ? "true" : "false");
  });
  scenario::addExpect("field", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 3, "expect field PATH Class.field VALUE");
    std::string fieldName;
    const ClassInfo& cls = classOf(a[1].text, fieldName);
    const FieldInfo* f = cls.field(fieldName);
    if (!f) throw ScenarioSyntaxError{cls.name + " has no field \"" + fieldName + "\""};
    json want = S::value(a, 2);
    if (Component* c = componentAt(s, a[0].text, cls)) {
      // The field is read back as JSON and compared with sameValue, so floats get the tolerance
      // and vectors held as lists are compared element by element.
      json found = f->get(c);
      s.check(sameValue(found, want), a[1].text + " = " + want.dump(), found.dump());
    }
  });
  scenario::addExpect("fill", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 2, "expect fill PATH V");
    double want = S::number(a[1]);
    if (auto* img = static_cast<Image*>(componentAt(s, a[0].text, Image::staticClass())))
      s.check(std::fabs(img->fillAmount() - want) <= 1e-4, "fill " + fmt(want) + " at " + a[0].text, fmt(img->fillAmount()));
  });
  scenario::addExpect("scene", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 1, "expect scene NAME | expect scene #INDEX");
    Engine& e = Engine::get();
    std::string found = e.sceneName() + " (#" + std::to_string(e.sceneBuildIndex()) + ")";
    // Follows the rule of the scene verb: an unquoted #2 checks the build index, anything else
    // checks the name.
    if (!a[0].quoted && a[0].text.size() > 1 && a[0].text[0] == '#')
      s.check(e.sceneBuildIndex() == S::integer({a[0].text.substr(1)}), "scene " + a[0].text, found);
    else
      s.check(e.sceneName() == a[0].text, "scene " + a[0].text, found);
  });
  scenario::addExpect("timescale", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 1, "expect timescale V");
    double want = S::number(a[0]);
    float found = Engine::get().clock().timeScale();
    s.check(std::fabs(found - want) <= 1e-4, "timescale " + fmt(want), fmt(found));
  });
  scenario::addExpect("listener", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 2, "expect listener VOLUME paused|running");
    double want = S::number(a[0]);
    // Checked up front, because the comparison below would treat any word other than "paused" as
    // running.
    if (a[1].text != "paused" && a[1].text != "running") throw ScenarioSyntaxError{"expected paused or running"};
    const AudioListenerState& l = Engine::get().listener();
    bool ok = std::fabs(l.volume - want) <= 1e-4 && l.paused == (a[1].text == "paused");
    s.check(ok, "listener " + fmt(want) + " " + a[1].text, fmt(l.volume) + (l.paused ? " paused" : " running"));
  });
  auto countLines = [](const std::string& text) {
    int n = 0;
    // Counts exact matches of the whole line; a line that merely contains the text does not count.
    for (const LogLine& l : log::lines()) n += l.text == text;
    return n;
  };
  // The counter is captured by copy because the handlers are called after this registration
  // function has returned, when its local variables are gone.
  scenario::addExpect("log", [countLines](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 1, "expect log \"LINE\"");
    int n = countLines(a[0].text);
    s.check(n > 0, "log line \"" + a[0].text + "\"", "none");
  });
  scenario::addExpect("nolog", [countLines](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 1, "expect nolog \"LINE\"");
    int n = countLines(a[0].text);
    s.check(n == 0, "no log line \"" + a[0].text + "\"", std::to_string(n));
  });
  scenario::addExpect("logcount", [countLines](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 2, "expect logcount \"LINE\" N");
    int want = S::integer(a[1]);
    int n = countLines(a[0].text);
    // Needs the exact number, so it catches a line logged too often as well as one that is
    // missing; a count of 0 does the same as nolog.
    s.check(n == want, std::to_string(want) + " of \"" + a[0].text + "\"", std::to_string(n));
  });
  scenario::addExpect("opened", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 1, "expect opened \"LINK\"");
    const auto& links = links::opened();
    // Matches any link opened so far, in any position, though a failure message shows only the
    // most recent one.
    bool found = std::find(links.begin(), links.end(), a[0].text) != links.end();
    s.check(found, "link \"" + a[0].text + "\" opened", links.empty() ? "none" : "\"" + links.back() + "\"");
  });
}

}  // namespace tw
