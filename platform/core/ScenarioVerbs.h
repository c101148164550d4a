// The scenario language's verbs: each subsystem registers the verbs it can be driven and checked with, beside
// its own code; the runner (app/ScenarioRunner) reads scripts and dispatches to them.
//   scenario::addVerb("axis", [](ScenarioContext& s, const ScenarioArgs& a) { ... });
//   scenario::addExpect("near", ...);     // "expect near ..."
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace tw {

class SceneObject;

struct ScenarioToken {
  std::string text;
  bool quoted = false;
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
  // The object at PATH, or null after counting a failed expectation that names the path.
  SceneObject* objectAt(const std::string& path);
  // A value for a field or an argument: quoted text is a string, otherwise JSON (numbers, true, [1, 2]) or a bare word.
  static json value(const ScenarioArgs& a, size_t from);
};

using ScenarioVerb = std::function<void(ScenarioContext&, const ScenarioArgs&)>;

namespace scenario {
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
