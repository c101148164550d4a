// Scenario checks for navigation agents.
//   expect destination PATH X Y Z TOLERANCE    the NavMeshAgent's destination at PATH, within TOLERANCE wu
#include "platform/core/ScenarioVerbs.h"
#include "platform/nav/NavMeshAgent.h"

namespace tw {
namespace {

using S = ScenarioContext;
using scenario::show;

void expectDestination(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 5, "expect destination PATH X Y Z TOLERANCE");
  Vec3 want = S::vec3(a, 1);
  double tolerance = S::tolerance(a[4]);
  if (auto* agent = s.componentAt<NavMeshAgent>(a[0].text)) {
    Vec3 found = agent->destination();
    s.check(distance(found, want) <= tolerance, "destination " + show(want) + " within " + a[4].text + " at " + a[0].text,
            show(found));
  }
}

}  // namespace

TW_SCENARIO_VERBS(Nav) { scenario::addExpect("destination", expectDestination); }

}  // namespace tw
