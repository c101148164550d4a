// Scenario checks for the outbound links the game asked to open (headless runs record them, see LinkOpener.h).
//   expect opened "LINK"       that link was opened since the scenario began
//   expect openedcount N       the number of links opened since the scenario began
#include <algorithm>

#include "platform/core/ScenarioVerbs.h"
#include "platform/services/LinkOpener.h"

namespace tw {
namespace {

using S = ScenarioContext;

void expectOpened(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 1, "expect opened \"LINK\"");
  const auto& links = links::opened();
  bool found = std::find(links.begin(), links.end(), a[0].text) != links.end();
  s.check(found, "link \"" + a[0].text + "\" opened", links.empty() ? "none" : "\"" + links.back() + "\"");
}

void expectOpenedCount(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 1, "expect openedcount N");
  int want = S::integer(a[0]);
  size_t n = links::opened().size();
  s.check(n == size_t(want), std::to_string(want) + " links opened", std::to_string(n));
}

}  // namespace

TW_SCENARIO_VERBS(Links) {
  scenario::addExpect("opened", expectOpened);
  scenario::addExpect("openedcount", expectOpenedCount);
}

}  // namespace tw
