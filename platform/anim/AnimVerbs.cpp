// Scenario checks for animation controllers.
//   expect param PATH NAME INT     the Animator's integer parameter NAME at PATH (a name neither declared nor
//                                  set fails, so a misspelt name cannot pass as 0)
#include "platform/anim/Animator.h"
#include "platform/core/ScenarioVerbs.h"

namespace tw {
namespace {

using S = ScenarioContext;

void expectParam(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 3, "expect param PATH NAME INT");
  int want = S::integer(a[2]);
  auto* animator = s.componentAt<Animator>(a[0].text);
  if (!animator) return;
  const std::string& name = a[1].text;
  bool known = animator->hasParameter(name);
  std::string found = known ? std::to_string(animator->GetInteger(name)) : "not set";
  s.check(known && animator->GetInteger(name) == want, name + " = " + std::to_string(want) + " at " + a[0].text, found);
}

}  // namespace

TW_SCENARIO_VERBS(Anim) { scenario::addExpect("param", expectParam); }

}  // namespace tw
