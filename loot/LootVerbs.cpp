// Scenario checks for loot: how many pieces lie under an object (placed, spawned or waiting out their sound).
#include "loot/LootObject.h"
#include "platform/core/ScenarioVerbs.h"
#include "platform/core/SceneObject.h"

namespace tw {
namespace {

using S = ScenarioContext;

int lootBelow(const SceneObject& o) {
  int n = o.getComponent<LootObject>() ? 1 : 0;
  for (SceneObject* c : o.children()) n += lootBelow(*c);
  return n;
}

}  // namespace

TW_SCENARIO_VERBS(Loot) {
  scenario::addExpect("lootcount", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 2, "expect lootcount PATH N");
    int want = S::integer(a[1]);
    if (SceneObject* o = s.objectAt(a[0].text)) {
      int found = lootBelow(*o);
      s.check(found == want, std::to_string(want) + " loot under " + a[0].text, std::to_string(found));
    }
  });
}

}  // namespace tw
