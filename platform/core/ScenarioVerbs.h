// The scenario language's verbs: each subsystem registers the verbs it can be driven and checked with, beside
// its own code; the runner (app/ScenarioRunner) reads scripts and dispatches to them.
//   scenario::addVerb("axis", [](ScenarioContext& s, const ScenarioArgs& a) { ... });
//   scenario::addExpect("near", ...);     // "expect near ..."
// Each subsystem's verbs are in one file in its folder (platform/input/InputVerbs.cpp, loot/LootVerbs.cpp, ...);
// the engine core's (scenes, time, objects, fields and calls, app state, store, log) in platform/core/CoreVerbs.cpp.
// Verb files are compiled into the object libraries every program links whole, so their registrations always
// run; a script that names a verb nobody registered stops at that line as malformed ("unknown command").
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace tw {

struct ScenarioToken {
  std::string text;
  bool quoted = false;
  // True for that bare word: a quoted "none" is text, not the keyword.
  bool is(std::string_view word) const { return !quoted && text == word; }
};
using ScenarioArgs = std::vector<ScenarioToken>;

// A malformed line: stops the run with its line number.
struct ScenarioSyntaxError {
  std::string message;
};

class ScenarioContext {
 public:
  virtual ~ScenarioContext() = default;
  virtual void runFrames(int frames) = 0;
  virtual double frameStep() const = 0;
  virtual const std::string& scenarioDir() const = 0;
  virtual int line() const = 0;
  // Counts an expectation.
  virtual void pass() = 0;
  virtual void fail(const std::string& expected, const std::string& found) = 0;
  void check(bool ok, const std::string& expected, const std::string& found) {
    if (ok) pass();
    else fail(expected, found);
  }

  // Helpers for verbs; each throws ScenarioSyntaxError on a malformed argument.
  static void needArgs(const ScenarioArgs& a, size_t count, const char* usage);
  static double number(const ScenarioToken& t);
  static int integer(const ScenarioToken& t);
  static bool boolean(const ScenarioToken& t);
  // Three numbers from a[from] on: a position, a direction, Euler angles.
  static Vec3 vec3(const ScenarioArgs& a, size_t from);
  // A distance or angle to allow; never negative.
  static double tolerance(const ScenarioToken& t);
  // The registered class of that name.
  static const ClassInfo& classNamed(const std::string& name);
  // "Class.member" split at its last dot; the class must be registered.
  struct ClassMember {
    const ClassInfo& cls;
    std::string member;
  };
  static ClassMember classMember(const std::string& dotted);
  // A value for a field or an argument: quoted text is a string, otherwise JSON (numbers, true, [1, 2]) or a bare word.
  static json value(const ScenarioArgs& a, size_t from);

  // The object at PATH, or null after counting a failed expectation that names the path.
  SceneObject* objectAt(const std::string& path);
  // Its component of `cls` (of T), or null after a failed expectation naming what was missing.
  Component* componentAt(const std::string& path, const ClassInfo& cls);
  template <class T>
  T* componentAt(const std::string& path) {
    return static_cast<T*>(componentAt(path, T::staticClass()));
  }
  // For drivers whose target answers with an error text: a non-empty one fails `expected`.
  void failOn(const std::string& expected, const std::string& error) {
    if (!error.empty()) fail(expected, error);
  }
};

using ScenarioVerb = std::function<void(ScenarioContext&, const ScenarioArgs&)>;

namespace scenario {
// How numbers and vectors are shown in failure messages: "0.5", "(1, 0, 2.5)".
std::string show(double v);
std::string show(Vec3 v);
// A found number matches a wanted one within 1e-4 of it (relative above 1).
bool sameNumber(double found, double want);

void addVerb(std::string name, ScenarioVerb verb);
void addExpect(std::string name, ScenarioVerb verb);
const ScenarioVerb* findVerb(const std::string& name);
const ScenarioVerb* findExpect(const std::string& name);
}  // namespace scenario

// Registers verbs from a static initialiser: TW_SCENARIO_VERBS(Ads) { scenario::addVerb(...); }
#define TW_SCENARIO_VERBS(Name)                                 \
  static void tw_scenario_verbs_##Name();                       \
  static const bool tw_scenario_reg_##Name = [] {               \
    tw_scenario_verbs_##Name();                                 \
    return true;                                                \
  }();                                                          \
  static void tw_scenario_verbs_##Name()

}  // namespace tw
