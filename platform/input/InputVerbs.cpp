// Scenario verbs that play the player's controls: keys, axes and buttons, as the keyboard and touch controls feed them.
//   key NAME                        a key tap
//   axis NAME VALUE | axis NAME release
//   button NAME                     down for one frame
#include "platform/core/ScenarioVerbs.h"
#include "platform/input/Input.h"

namespace tw {
namespace {

using S = ScenarioContext;

void tapKey(S&, const ScenarioArgs& a) {
  S::needArgs(a, 1, "key NAME");
  Input::get().tapKey(a[0].text);
}

void holdAxis(S&, const ScenarioArgs& a) {
  S::needArgs(a, 2, "axis NAME VALUE | axis NAME release");
  if (a[1].is("release")) return Input::get().releaseAxis(a[0].text);
  Input::get().holdAxis(a[0].text, float(S::number(a[1])));
}

void pressButton(S&, const ScenarioArgs& a) {
  S::needArgs(a, 1, "button NAME");
  Input::get().pressButton(a[0].text);
}

}  // namespace

TW_SCENARIO_VERBS(Input) {
  scenario::addVerb("key", tapKey);
  scenario::addVerb("axis", holdAxis);
  scenario::addVerb("button", pressButton);
}

}  // namespace tw
