// Scenario verbs for the game flow's app state: the build type the ad service reads, and the screen's sleep.
//   devbuild true|false          the development-build flag (before the boot scene loads)
//   expect sleep never|system    the screen's sleep timeout
//   expect component PATH CLASS present|absent    whether the object carries a component of that class
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/ScenarioVerbs.h"

namespace tw {

TW_SCENARIO_VERBS(Flow) {
  using S = ScenarioContext;
  scenario::addVerb("devbuild", [](S&, const ScenarioArgs& a) {
    S::needArgs(a, 1, "devbuild true|false");
    Engine::get().app().developmentBuild = S::boolean(a[0]);
  });
  scenario::addExpect("sleep", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 1, "expect sleep never|system");
    int want;
    if (a[0].text == "never") want = AppState::kNeverSleep;
    else if (a[0].text == "system") want = AppState::kSystemSleep;
    else throw ScenarioSyntaxError{"expected never or system, found \"" + a[0].text + "\""};
    int found = Engine::get().app().sleepTimeout;
    auto name = [](int v) {
      return v == AppState::kNeverSleep ? std::string("never") : v == AppState::kSystemSleep ? std::string("system") : std::to_string(v) + " s";
    };
    s.check(found == want, "sleep timeout " + a[0].text, name(found));
  });
  scenario::addExpect("component", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 3, "expect component PATH CLASS present|absent");
    const ClassInfo* cls = reflection::find(a[1].text);
    if (!cls) throw ScenarioSyntaxError{"unknown class \"" + a[1].text + "\""};
    if (a[2].text != "present" && a[2].text != "absent") throw ScenarioSyntaxError{"expected present or absent"};
    SceneObject* o = s.objectAt(a[0].text);
    if (!o) return;
    bool present = o->componentOf(*cls) != nullptr;
    s.check(present == (a[2].text == "present"), a[1].text + " " + a[2].text + " at " + a[0].text,
            present ? "present" : "absent");
  });
}

}  // namespace tw
