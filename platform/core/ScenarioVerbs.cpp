#include "platform/core/ScenarioVerbs.h"

#include <cmath>
#include <map>

#include "platform/core/Content.h"
#include "platform/core/Engine.h"

namespace tw {
namespace {
std::map<std::string, ScenarioVerb>& verbs() {
  static std::map<std::string, ScenarioVerb> v;
  return v;
}
std::map<std::string, ScenarioVerb>& expects() {
  static std::map<std::string, ScenarioVerb> v;
  return v;
}
}  // namespace

void ScenarioContext::needArgs(const ScenarioArgs& a, size_t count, const char* usage) {
  if (a.size() < count) throw ScenarioSyntaxError{std::string("expected: ") + usage};
}

double ScenarioContext::number(const ScenarioToken& t) {
  try {
    size_t used = 0;
    double d = std::stod(t.text, &used);
    if (used == t.text.size() && std::isfinite(d)) return d;
  } catch (...) {
  }
  throw ScenarioSyntaxError{"\"" + t.text + "\" is not a number"};
}

int ScenarioContext::integer(const ScenarioToken& t) {
  double d = number(t);
  if (std::floor(d) != d || std::fabs(d) > 2147483647.0) throw ScenarioSyntaxError{"\"" + t.text + "\" is not a whole number"};
  return int(d);
}

bool ScenarioContext::boolean(const ScenarioToken& t) {
  if (t.text == "true") return true;
  if (t.text == "false") return false;
  throw ScenarioSyntaxError{"expected true or false, found \"" + t.text + "\""};
}

SceneObject* ScenarioContext::objectAt(const std::string& path) {
  SceneObject* o = Engine::get().findByPath(path);
  if (!o) fail("an object at " + path, "none");
  return o;
}

json ScenarioContext::value(const ScenarioArgs& a, size_t from) {
  if (from >= a.size()) throw ScenarioSyntaxError{"a value is missing"};
  if (a[from].quoted && a.size() == from + 1) return a[from].text;
  std::string joined;
  for (size_t i = from; i < a.size(); ++i) joined += (i > from ? " " : "") + a[i].text;
  // Read as content is, so a value nests no deeper than content may.
  if (std::optional<json> v = content::parseJson(joined)) return std::move(*v);
  return joined;  // a bare word: an object path, a name
}

namespace scenario {
void addVerb(std::string name, ScenarioVerb verb) { verbs()[std::move(name)] = std::move(verb); }
void addExpect(std::string name, ScenarioVerb verb) { expects()[std::move(name)] = std::move(verb); }
const ScenarioVerb* findVerb(const std::string& name) {
  auto it = verbs().find(name);
  return it == verbs().end() ? nullptr : &it->second;
}
const ScenarioVerb* findExpect(const std::string& name) {
  auto it = expects().find(name);
  return it == expects().end() ? nullptr : &it->second;
}
}  // namespace scenario

}  // namespace tw
