// Scenario verbs that drive the scripted social-network client and check what the game asked of it.
//   social loggedin true|false             whether the scripted client remembers a login (takes effect for clients initialised afterwards)
//   social answer login ok|cancel|error "TEXT"   answers the pending login (ok: logged in; cancel: no error, not logged in; error: that error text)
//   social answer name "NAME"|missing|error "TEXT"   answers the oldest pending first-name request
//   social answer picture W H|error "TEXT"  answers the oldest pending picture request (a W x H picture, or that error)
//   social hide | social show              the client hides or shows the game (the hide-game callback)
//   expect social requests "PATH" ...      the graph paths sent so far, in order
//   expect social requests none            no graph path sent so far
#include "platform/core/ScenarioVerbs.h"
#include "platform/services/OfflineSocialClient.h"
#include "platform/services/ScriptedSocialClient.h"

namespace tw {
namespace {

using S = ScenarioContext;
using social::Result;
using social::ScriptedSocialClient;

ScriptedSocialClient* scripted(S& s) {
  ScriptedSocialClient* c = social::SocialNetwork::get().scripted();
  if (!c) s.fail("the scripted social client", "another client installed");
  return c;
}

// "error \"TEXT\"" at a[at]: the error result, or nothing when a[at] is not "error".
bool errorAnswer(const ScenarioArgs& a, size_t at, Result& out) {
  if (!a[at].is("error")) return false;
  S::needArgs(a, at + 2, "... error \"TEXT\"");
  out.error = a[at + 1].text;
  return true;
}

// A plain picture with a lighter lower-left quarter, so the part shown can be told apart.
social::Texture testPicture(int w, int h) {
  social::Texture t;
  t.width = w, t.height = h;
  t.rgba.resize(size_t(w) * size_t(h) * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &t.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
      bool lowerLeft = x < w / 2 && y >= h / 2;
      p[0] = lowerLeft ? 240 : 40, p[1] = lowerLeft ? 200 : 90, p[2] = 120, p[3] = 255;
    }
  return t;
}

void answer(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 3, "social answer login|name|picture ...");
  ScriptedSocialClient* c = scripted(s);
  const std::string& what = a[1].text;
  if (what == "login") {
    using A = ScriptedSocialClient::LoginAnswer;
    if (a[2].text == "ok") return s.failOn("a login to answer", c ? c->answerLogin(A::Ok) : "");
    if (a[2].text == "cancel") return s.failOn("a login to answer", c ? c->answerLogin(A::Cancel) : "");
    Result r;
    if (errorAnswer(a, 2, r)) return s.failOn("a login to answer", c ? c->answerLogin(A::Error, r.error) : "");
    throw ScenarioSyntaxError{"expected: social answer login ok|cancel|error \"TEXT\""};
  }
  Result r;
  if (what == "name") {
    if (!errorAnswer(a, 2, r)) {
      if (a[2].is("missing")) r.fields = nlohmann::json::object();
      else if (a[2].quoted) r.fields["first_name"] = a[2].text;
      else throw ScenarioSyntaxError{"expected: social answer name \"NAME\"|missing|error \"TEXT\""};
    }
    return s.failOn("a first-name request to answer", c ? c->answerRequest(social::kFirstNamePath, r) : "");
  }
  if (what == "picture") {
    if (!errorAnswer(a, 2, r)) {
      S::needArgs(a, 4, "social answer picture W H|error \"TEXT\"");
      int w = S::integer(a[2]), h = S::integer(a[3]);
      if (w <= 0 || h <= 0 || w > 4096 || h > 4096) throw ScenarioSyntaxError{"a picture is 1 to 4096 pixels on a side"};
      r.texture = testPicture(w, h);
    }
    return s.failOn("a picture request to answer", c ? c->answerRequest("/me/picture", r) : "");
  }
  throw ScenarioSyntaxError{"unknown social answer \"" + what + "\" (login, name, picture)"};
}

void expectSocial(S& s, const ScenarioArgs& a) {
  S::needArgs(a, 2, "expect social requests \"PATH\" ... | expect social requests none");
  if (a[0].text != "requests") throw ScenarioSyntaxError{"expected: expect social requests ..."};
  ScriptedSocialClient* c = scripted(s);
  if (!c) return;
  std::vector<std::string> want;
  if (!(a.size() == 2 && a[1].is("none")))
    for (size_t i = 1; i < a.size(); ++i) want.push_back(a[i].text);
  auto list = [](const std::vector<std::string>& paths) {
    if (paths.empty()) return std::string("none");
    std::string out;
    for (const std::string& p : paths) out += (out.empty() ? "\"" : " \"") + p + "\"";
    return out;
  };
  s.check(c->requests() == want, "requests " + list(want), list(c->requests()));
}

}  // namespace

TW_SCENARIO_VERBS(Social) {
  scenario::addVerb("social", [](S& s, const ScenarioArgs& a) {
    S::needArgs(a, 1, "social loggedin true|false | social answer ... | social hide | social show");
    const std::string& what = a[0].text;
    if (what == "loggedin") {
      S::needArgs(a, 2, "social loggedin true|false");
      bool on = S::boolean(a[1]);
      if (ScriptedSocialClient* c = scripted(s)) c->setRemembered(on);
      return;
    }
    if (what == "answer") return answer(s, a);
    if (what == "hide" || what == "show") {
      if (ScriptedSocialClient* c = scripted(s)) s.failOn("a client to " + what + " the game", c->showGame(what == "show"));
      return;
    }
    throw ScenarioSyntaxError{"unknown social command \"" + what + "\""};
  });
  scenario::addExpect("social", expectSocial);
}

}  // namespace tw
