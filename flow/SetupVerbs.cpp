// Scenario verbs for level set-up: check an object's turn.
//   expect angles PATH X Y Z [TOLERANCE]   its world rotation is the Euler turn X Y Z (degrees; default 0.1°)
#include <cmath>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/ScenarioVerbs.h"

namespace tw {
namespace {

using S = ScenarioContext;

std::string show(Vec3 v) {
  std::ostringstream o;
  o << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return o.str();
}

// The angle in degrees between two rotations (q and -q are the same turn).
double degreesBetween(Quat a, Quat b) {
  double d = std::fabs(double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w);
  return 2 * std::acos(std::min(1.0, d)) * 180 / 3.14159265358979323846;
}

}  // namespace

TW_SCENARIO_VERBS(Setup) {
  scenario::addExpect("angles", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 4, "expect angles PATH X Y Z [TOLERANCE]");
    Vec3 want{float(S::number(a[1])), float(S::number(a[2])), float(S::number(a[3]))};
    double tolerance = a.size() > 4 ? S::number(a[4]) : 0.1;
    if (tolerance < 0) throw ScenarioSyntaxError{"the tolerance must not be negative"};
    if (SceneObject* o = s.objectAt(a[0].text)) {
      double off = degreesBetween(o->rotation(), Quat::euler(want));
      s.check(off <= tolerance, a[0].text + " turned " + show(want), show(o->eulerAngles()));
    }
  });
}

}  // namespace tw
