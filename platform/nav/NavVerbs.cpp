// Scenario checks for navigation agents and animation controllers:
//   expect param PATH NAME INT                 the Animator's integer parameter NAME at PATH (a name neither
//                                              declared nor set fails, so a misspelt name cannot pass as 0)
//   expect destination PATH X Y Z TOLERANCE    the NavMeshAgent's destination at PATH, within TOLERANCE wu
#include <sstream>

#include "platform/anim/Animator.h"
#include "platform/core/ScenarioVerbs.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavMeshAgent.h"

namespace tw {
namespace {

using S = ScenarioContext;

std::string describe(Vec3 v) {
  std::ostringstream o;
  o << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return o.str();
}

template <class T>
T* componentAt(S& s, const std::string& path) {
  SceneObject* o = s.objectAt(path);
  if (!o) return nullptr;
  T* c = o->getComponent<T>();
  if (!c) s.fail("a " + T::staticClass().name + " at " + path, "none");
  return c;
}

}  // namespace

TW_SCENARIO_VERBS(Nav) {
  scenario::addExpect("param", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 3, "expect param PATH NAME INT");
    int want = S::integer(a[2]);
    if (auto* animator = componentAt<Animator>(s, a[0].text)) {
      const std::string& name = a[1].text;
      std::string found = animator->hasParameter(name) ? std::to_string(animator->GetInteger(name)) : "not set";
      s.check(animator->hasParameter(name) && animator->GetInteger(name) == want,
              name + " = " + std::to_string(want) + " at " + a[0].text, found);
    }
  });
  scenario::addExpect("destination", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 5, "expect destination PATH X Y Z TOLERANCE");
    Vec3 want{float(S::number(a[1])), float(S::number(a[2])), float(S::number(a[3]))};
    double tolerance = S::number(a[4]);
    if (tolerance < 0) throw ScenarioSyntaxError{"the tolerance must not be negative"};
    if (auto* agent = componentAt<NavMeshAgent>(s, a[0].text)) {
      Vec3 found = agent->destination();
      s.check(distance(found, want) <= tolerance,
              "destination " + describe(want) + " within " + a[4].text + " at " + a[0].text, describe(found));
    }
  });
}

}  // namespace tw
