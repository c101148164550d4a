// Scenario checks for physics bodies.
//   expect drag PATH V       the Rigidbody's linear drag at PATH
#include "platform/core/ScenarioVerbs.h"
#include "platform/physics/Rigidbody.h"

namespace tw {
namespace {

using S = ScenarioContext;
using scenario::show;

void expectDrag(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 2, "expect drag PATH V");
  double want = S::number(a[1]);
  if (auto* rb = s.componentAt<Rigidbody>(a[0].text))
    s.check(scenario::sameNumber(rb->drag, want), "drag " + show(want) + " at " + a[0].text, show(rb->drag));
}

}  // namespace

TW_SCENARIO_VERBS(Physics) { scenario::addExpect("drag", expectDrag); }

}  // namespace tw
