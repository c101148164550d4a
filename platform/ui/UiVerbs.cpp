// Scenario verbs for the widgets: press a button as a player would, check a label and an image's fill.
//   click PATH                 presses the Button at PATH; fails when a player could not press it, with the reason
//   expect text PATH "TEXT"    the Text at PATH reads exactly TEXT
//   expect fill PATH V         the Image at PATH is filled to V (0 to 1)
#include <cmath>

#include "platform/core/ScenarioVerbs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiPointer.h"

namespace tw {
namespace {

using S = ScenarioContext;
using scenario::show;

void click(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 1, "click PATH");
  auto* b = s.componentAt<Button>(a[0].text);
  if (!b) return;
  // Only what a player could press: a scenario that clicks a hidden or covered button fails there.
  std::string why = ui::whyNotPressable(*b);
  if (!why.empty()) return s.fail("the button " + a[0].text + " to be pressable", why);
  b->click();
}

void expectText(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 2, "expect text PATH \"TEXT\"");
  if (auto* t = s.componentAt<Text>(a[0].text))
    s.check(t->text == a[1].text, "text \"" + a[1].text + "\" at " + a[0].text, "\"" + t->text + "\"");
}

void expectFill(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 2, "expect fill PATH V");
  double want = S::number(a[1]);
  if (auto* img = s.componentAt<Image>(a[0].text))
    s.check(std::fabs(img->fillAmount() - want) <= 1e-4, "fill " + show(want) + " at " + a[0].text, show(img->fillAmount()));
}

}  // namespace

TW_SCENARIO_VERBS(Ui) {
  scenario::addVerb("click", click);
  scenario::addExpect("text", expectText);
  scenario::addExpect("fill", expectFill);
}

}  // namespace tw
