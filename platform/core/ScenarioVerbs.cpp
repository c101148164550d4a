#include "platform/core/ScenarioVerbs.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldCodec.h"

namespace tw {
namespace {
// A function-local static is built on the first call, so registrations made by static initialisers
// elsewhere work whatever order those initialisers run in.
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
  if (std::optional<double> d = readDecimal(t.text)) return *d;
  throw ScenarioSyntaxError{"\"" + t.text + "\" is not a number"};
}

int ScenarioContext::integer(const ScenarioToken& t) {
  double d = number(t);
  if (std::floor(d) != d || d < double(INT_MIN) || d > double(INT_MAX))
    throw ScenarioSyntaxError{"\"" + t.text + "\" is not a whole number"};
  return int(d);
}

bool ScenarioContext::boolean(const ScenarioToken& t) {
  if (t.text == "true") return true;
  if (t.text == "false") return false;
  throw ScenarioSyntaxError{"expected true or false, found \"" + t.text + "\""};
}

Vec3 ScenarioContext::vec3(const ScenarioArgs& a, size_t from) {
  if (a.size() < from + 3) throw ScenarioSyntaxError{"expected three numbers X Y Z"};
  return {float(number(a[from])), float(number(a[from + 1])), float(number(a[from + 2]))};
}

double ScenarioContext::tolerance(const ScenarioToken& t) {
  double d = number(t);
  if (d < 0) throw ScenarioSyntaxError{"the tolerance must not be negative"};
  return d;
}

const ClassInfo& ScenarioContext::classNamed(const std::string& name) {
  const ClassInfo* cls = reflection::find(name);
  if (!cls) throw ScenarioSyntaxError{"unknown class \"" + name + "\""};
  return *cls;
}

ScenarioContext::ClassMember ScenarioContext::classMember(const std::string& dotted) {
  // Splitting at the last dot lets the class name hold dots itself: "a.b.c" gives class "a.b" and
  // member "c".
  size_t dot = dotted.rfind('.');
  if (dot == std::string::npos) throw ScenarioSyntaxError{"expected Class.member, found \"" + dotted + "\""};
  return {classNamed(dotted.substr(0, dot)), dotted.substr(dot + 1)};
}

SceneObject* ScenarioContext::objectAt(const std::string& path) {
  SceneObject* o = Engine::get().findByPath(path);
  if (!o) fail("an object at " + path, "none");
  return o;
}

Component* ScenarioContext::componentAt(const std::string& path, const ClassInfo& cls) {
  SceneObject* o = objectAt(path);
  // objectAt has already counted the failure, so a second one is not added here.
  if (!o) return nullptr;
  Component* c = o->componentOf(cls);
  if (!c) fail("a " + cls.name + " at " + path, "none");
  return c;
}

json ScenarioContext::value(const ScenarioArgs& a, size_t from) {
  if (from >= a.size()) throw ScenarioSyntaxError{"a value is missing"};
  // Quoted 12 stays the text "12", while bare 12 goes on to the JSON parser and becomes a number.
  // Several tokens are joined with single spaces first, so "[1," and "2]" are parsed as one list.
  if (a[from].quoted && a.size() == from + 1) return a[from].text;
  std::string joined;
  for (size_t i = from; i < a.size(); ++i) joined += (i > from ? " " : "") + a[i].text;
  // Read as content is, so a value nests no deeper than content may.
  if (std::optional<json> v = content::parseJson(joined)) return std::move(*v);
  return joined;  // a bare word: an object path, a name
}

namespace scenario {
std::string show(double v) {
  std::ostringstream o;
  o << v;
  return o.str();
}

std::string show(Vec3 v) {
  std::ostringstream o;
  o << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return o.str();
}

// The allowance scales with the wanted value: 0.02 for 200, but never below 0.0001, so a wanted 0
// still has some room.
bool sameNumber(double found, double want) { return std::fabs(found - want) <= 1e-4 * std::max(1.0, std::fabs(want)); }

// Registering a name again replaces the earlier verb.
void addVerb(std::string name, ScenarioVerb verb) { verbs()[std::move(name)] = std::move(verb); }
void addExpect(std::string name, ScenarioVerb verb) { expects()[std::move(name)] = std::move(verb); }
const ScenarioVerb* findVerb(const std::string& name) {
  // Map nodes don't move when others are added, so the returned pointer outlives later
  // registrations.
  auto it = verbs().find(name);
  return it == verbs().end() ? nullptr : &it->second;
}
const ScenarioVerb* findExpect(const std::string& name) {
  auto it = expects().find(name);
  return it == expects().end() ? nullptr : &it->second;
}
}  // namespace scenario

}  // namespace tw
