// Scenario verbs for input and physics: hold an axis, press a button, check a position and a body's drag.
//   axis NAME VALUE | axis NAME release
//   button NAME                          (down for one frame)
//   expect near PATH X Y Z TOLERANCE     (world position)
//   expect drag PATH V                   (the Rigidbody's drag)
#include <cmath>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/ScenarioVerbs.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"

namespace tw {
namespace {

using S = ScenarioContext;

std::string show(Vec3 v) {
  std::ostringstream o;
  o << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return o.str();
}

std::string show(double v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

}  // namespace

TW_SCENARIO_VERBS(Physics) {
  scenario::addVerb("axis", [](S&, const ScenarioArgs& a) {
    S::needArgs(a, 2, "axis NAME VALUE | axis NAME release");
    if (!a[1].quoted && a[1].text == "release") return Input::get().releaseAxis(a[0].text);
    Input::get().holdAxis(a[0].text, float(S::number(a[1])));
  });
  scenario::addVerb("button", [](S&, const ScenarioArgs& a) {
    S::needArgs(a, 1, "button NAME");
    Input::get().pressButton(a[0].text);
  });

  scenario::addExpect("near", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 5, "expect near PATH X Y Z TOLERANCE");
    Vec3 want{float(S::number(a[1])), float(S::number(a[2])), float(S::number(a[3]))};
    double tolerance = S::number(a[4]);
    if (tolerance < 0) throw ScenarioSyntaxError{"the tolerance must not be negative"};
    if (SceneObject* o = s.objectAt(a[0].text)) {
      Vec3 found = o->position();
      s.check(distance(found, want) <= tolerance, a[0].text + " within " + show(tolerance) + " of " + show(want), show(found));
    }
  });
  scenario::addExpect("drag", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 2, "expect drag PATH V");
    double want = S::number(a[1]);
    SceneObject* o = s.objectAt(a[0].text);
    if (!o) return;
    auto* rb = o->getComponent<Rigidbody>();
    if (!rb) return s.fail("a Rigidbody at " + a[0].text, "none");
    s.check(std::fabs(rb->drag - want) <= 1e-4 * std::max(1.0, std::fabs(want)), "drag " + show(want) + " at " + a[0].text,
            show(rb->drag));
  });
}

}  // namespace tw
