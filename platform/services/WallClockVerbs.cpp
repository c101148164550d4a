// Scenario verbs that move the wall clock (the date and time of day), not the game clock.
//   wallclock set "ISO8601"      the wall clock reads that moment now, and runs on from there
//   wallclock advance SECONDS    the wall clock jumps on (or back, when negative) by that many seconds
#include "platform/core/ScenarioVerbs.h"
#include "platform/services/WallClock.h"

namespace tw {

TW_SCENARIO_VERBS(WallClock) {
  scenario::addVerb("wallclock", [](ScenarioContext&, const ScenarioArgs& a) {
    ScenarioContext::needArgs(a, 2, "wallclock set \"ISO8601\" | wallclock advance SECONDS");
    if (a[0].text == "set") {
      auto t = parseIso8601(a[1].text);
      if (!t) throw ScenarioSyntaxError{"\"" + a[1].text + "\" is not an ISO 8601 date-time"};
      return WallClock::get().set(*t);
    }
    if (a[0].text == "advance") return WallClock::get().advance(wallSeconds(ScenarioContext::number(a[1])));
    throw ScenarioSyntaxError{"expected: wallclock set \"ISO8601\" | wallclock advance SECONDS"};
  });
}

}  // namespace tw
