// Scenario verbs that drive the scripted ad networks and check what the game asked of them.
//   ads network house|scripted     installs that pair (before the boot scene loads; scenarios start scripted)
//   expect ads video "WHAT"|none   the house pair's full-screen video: "interstitial", "rewarded" or a placement
//   ads primary fill KIND | fail KIND "MESSAGE" | open KIND | leave KIND | close KIND
//   ads primary earn AMOUNT "TYPE" | failshow "MESSAGE"
//   ads secondary supported true|false | ready PLACEMENT true|false | result finished|skipped|failed
//   expect ads unit KIND "UNIT" | visible KIND true|false | shown "WHAT" | loads KIND N
//   expect ads secondary init "GAMEID" test|live | expect ads secondary init none
// KIND: smart-banner, big-banner, interstitial, rewarded.
#include "platform/core/ScenarioVerbs.h"
#include "platform/services/HouseAdNetwork.h"
#include "platform/services/ScriptedAdNetwork.h"

namespace tw {
namespace {

using S = ScenarioContext;
using ads::AdKind;
using ads::ScriptedAdNetwork;

// A null return has already recorded the failure on the scenario, so callers only have to skip
// their work and need not report anything themselves.
ScriptedAdNetwork* scripted(S& s) {
  ScriptedAdNetwork* n = ads::AdNetworks::get().scripted();
  if (!n) s.fail("the scripted ad networks", "another implementation installed");
  return n;
}

// Throws on an unknown name, so callers can use the returned kind without a check.
AdKind kindOf(const ScenarioToken& t) {
  auto k = ads::parseAdKind(t.text);
  if (!k) throw ScenarioSyntaxError{"unknown ad kind \"" + t.text + "\" (smart-banner, big-banner, interstitial, rewarded)"};
  return *k;
}

// Here a[0] is "primary", a[1] the command and a[2] onwards its operands. The argument checks run
// in stages: two to read the command, then the number that command needs, before the matching
// index is touched.
void primaryVerb(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 2, "ads primary fill|fail|open|leave|close KIND ... | earn AMOUNT \"TYPE\" | failshow \"MESSAGE\"");
  const std::string& what = a[1].text;
  // earn and failshow are taken out before the KIND parse below, because their a[2] is an amount
  // or a message and kindOf would throw on it.
  if (what == "earn") {
    S::needArgs(a, 4, "ads primary earn AMOUNT \"TYPE\"");
    // Parsed before the network is looked up, so a malformed amount is reported whichever pair is
    // installed.
    double amount = S::number(a[2]);
    if (ScriptedAdNetwork* n = scripted(s)) s.failOn("a rewarded ad on screen to pay", n->earn(amount, a[3].text));
    return;
  }
  if (what == "failshow") {
    S::needArgs(a, 3, "ads primary failshow \"MESSAGE\"");
    if (ScriptedAdNetwork* n = scripted(s)) s.failOn("a rewarded ad on screen to fail", n->failShow(a[2].text));
    return;
  }
  S::needArgs(a, 3, "ads primary fill|fail|open|leave|close KIND");
  AdKind kind = kindOf(a[2]);
  ScriptedAdNetwork* n = scripted(s);
  if (!n) return;
  // Becomes the tail of the expectation text: "ads primary fill big-banner" with nothing loading
  // reads "a pending load for ads primary fill big-banner".
  std::string line = "ads primary " + what + " " + a[2].text;
  if (what == "fill") return s.failOn("a pending load for " + line, n->fill(kind));
  if (what == "fail") {
    // The shared check above covers only three arguments; the message is a fourth, and a[3] must
    // not be read without this.
    S::needArgs(a, 4, "ads primary fail KIND \"MESSAGE\"");
    return s.failOn("a pending load for " + line, n->fail(kind, a[3].text));
  }
  if (what == "open") return s.failOn("an ad for " + line, n->open(kind));
  if (what == "leave") return s.failOn("an ad for " + line, n->leave(kind));
  if (what == "close") return s.failOn("an ad for " + line, n->close(kind));
  throw ScenarioSyntaxError{"unknown ads primary command \"" + what + "\""};
}

// Same layout as primaryVerb: a[1] is the command and a[2] its first operand. Operands are parsed
// before the network is looked up, so a bad value is a syntax error under either pair.
void secondaryVerb(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 3, "ads secondary supported true|false | ready PLACEMENT true|false | result finished|skipped|failed");
  const std::string& what = a[1].text;
  if (what == "supported") {
    bool on = S::boolean(a[2]);
    // Setting support or readiness has no failure to report, unlike result below, which needs a
    // placement on screen.
    if (ScriptedAdNetwork* n = scripted(s)) n->setSupported(on);
    return;
  }
  if (what == "ready") {
    S::needArgs(a, 4, "ads secondary ready PLACEMENT true|false");
    bool on = S::boolean(a[3]);
    if (ScriptedAdNetwork* n = scripted(s)) n->setReady(a[2].text, on);
    return;
  }
  if (what == "result") {
    // Left unset on purpose-free paths only: each branch below assigns it or throws, so a new
    // result word needs its own branch before the final else.
    ads::ShowResult r;
    if (a[2].text == "finished") r = ads::ShowResult::Finished;
    else if (a[2].text == "skipped") r = ads::ShowResult::Skipped;
    else if (a[2].text == "failed") r = ads::ShowResult::Failed;
    else throw ScenarioSyntaxError{"expected finished, skipped or failed, found \"" + a[2].text + "\""};
    if (ScriptedAdNetwork* n = scripted(s)) s.failOn("a secondary placement on screen", n->result(r));
    return;
  }
  throw ScenarioSyntaxError{"unknown ads secondary command \"" + what + "\""};
}

// Reached from expectAds with the arguments unshifted, so a[0] is "secondary", a[1] must be "init"
// and a[2] is the game id or none.
void expectSecondary(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 3, "expect ads secondary init \"GAMEID\" test|live | expect ads secondary init none");
  if (a[1].text != "init") throw ScenarioSyntaxError{"expected: expect ads secondary init ..."};
  ScriptedAdNetwork* n = scripted(s);
  if (!n) return;
  const auto& init = n->secondaryInit();
  // Builds the actual state in the script's own notation, such as "GAMEID" test, so a failed check
  // can be compared with the line that asked for it.
  std::string found = init ? "\"" + init->gameId + "\" " + (init->testMode ? "test" : "live") : "none";
  // Has to come before the four-argument check, since "init none" is complete with three.
  if (a[2].is("none")) return s.check(!init, "secondary network not initialised", found);
  S::needArgs(a, 4, "expect ads secondary init \"GAMEID\" test|live");
  if (a[3].text != "test" && a[3].text != "live") throw ScenarioSyntaxError{"expected test or live"};
  bool test = a[3].text == "test";
  // The leading test of init guards both dereferences; a network that was never initialised fails
  // the check and shows "none" as found.
  s.check(init && init->gameId == a[2].text && init->testMode == test, "secondary init \"" + a[2].text + "\" " + a[3].text,
          found);
}

// Here a[0] is the name of the check. secondary, video and shown are handled before the
// three-argument check and kindOf, because none of them has a KIND in a[1].
void expectAds(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 2, "expect ads unit|visible|shown|loads|secondary ...");
  const std::string& what = a[0].text;
  if (what == "secondary") return expectSecondary(s, a);
  if (what == "video") {
    // This check belongs to the house pair, so it casts the installed pair itself; going through
    // scripted() would fail the scenario whenever the house pair is in place.
    auto* house = dynamic_cast<ads::HouseAdNetwork*>(&ads::AdNetworks::get().installed());
    if (!house) return s.fail("the house ad networks", "another implementation installed");
    auto video = house->video();
    std::string found = video ? "\"" + video->what + "\"" : "none";
    bool none = a[1].is("none");
    // With none the check passes only if no video is up; otherwise a video must be up and its name
    // must match, the first test guarding the dereference.
    return s.check(none ? !video : video && video->what == a[1].text, "video " + a[1].text, found);
  }
  if (what == "shown") {
    if (ScriptedAdNetwork* n = scripted(s)) s.check(n->lastShown() == a[1].text, "shown " + a[1].text, n->lastShown());
    return;
  }
  S::needArgs(a, 3, "expect ads unit KIND \"UNIT\" | visible KIND true|false | loads KIND N");
  AdKind kind = kindOf(a[1]);
  ScriptedAdNetwork* n = scripted(s);
  if (!n) return;
  if (what == "unit") {
    auto unit = n->unit(kind);
    // An ad kind that was never created fails with "none created", even if the script expects an
    // empty unit.
    return s.check(unit && *unit == a[2].text, a[1].text + " unit \"" + a[2].text + "\"",
                   unit ? "\"" + *unit + "\"" : "none created");
  }
  if (what == "visible") {
    // Full-screen kinds are rejected as a script error, since visible() answers for banners alone.
    if (kind != AdKind::SmartBanner && kind != AdKind::BigBanner) throw ScenarioSyntaxError{"only banners are visible or not"};
    bool want = S::boolean(a[2]);
    auto visible = n->visible(kind);
    // The wanted value is compared only if a banner exists, so "visible big-banner false" fails
    // before one is created instead of passing by accident.
    return s.check(visible && *visible == want, a[1].text + " visible " + a[2].text,
                   visible ? (*visible ? "true" : "false") : "none created");
  }
  if (what == "loads") {
    int want = S::integer(a[2]);
    // An exact count of loads so far, not a minimum: after three loads, "loads rewarded 2" fails.
    return s.check(n->loads(kind) == want, a[1].text + " loads " + a[2].text, std::to_string(n->loads(kind)));
  }
  throw ScenarioSyntaxError{"unknown expect ads check \"" + what + "\""};
}

}  // namespace

// Registers the word "ads" twice, once as a verb that acts and once as an expectation that checks.
// Both handlers receive the arguments after "ads", so a[0] is the group or the check name.
TW_SCENARIO_VERBS(ScriptedAds) {
  scenario::addVerb("ads", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 1, "ads network ... | ads primary ... | ads secondary ...");
    if (a[0].text == "network") {
      S::needArgs(a, 2, "ads network house|scripted");
      // Installing needs no scripted() test, because this is the command that switches between the
      // pairs.
      if (a[1].text == "house") return ads::AdNetworks::get().install(ads::AdNetworkKind::House);
      if (a[1].text == "scripted") return ads::AdNetworks::get().install(ads::AdNetworkKind::Scripted);
      throw ScenarioSyntaxError{"expected house or scripted, found \"" + a[1].text + "\""};
    }
    if (a[0].text == "primary") return primaryVerb(s, a);
    if (a[0].text == "secondary") return secondaryVerb(s, a);
    throw ScenarioSyntaxError{"expected ads primary or ads secondary"};
  });
  scenario::addExpect("ads", expectAds);
}

}  // namespace tw
