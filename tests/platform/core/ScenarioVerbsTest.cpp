// The scenario verbs registry: every verb the scenario scripts use is linked in and registered, a verb nobody
// registered stops a run at its line, and the shared argument helpers reject what they cannot read.
#include "platform/core/ScenarioVerbs.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"

namespace tw {
namespace {

TEST(ScenarioVerbsTest, EveryVerbTheScenariosUseIsRegistered) {
  std::string missing;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TW_TEST_DIR) + "/scenarios")) {
    if (entry.path().extension() != ".scenario") continue;
    ++files;
    std::ifstream in(entry.path());
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
      ScenarioArgs t = tokenizeScenarioLine(text);
      if (t.empty() || (!t[0].quoted && t[0].text[0] == '#')) continue;
      bool expect = t[0].text == "expect" && t.size() > 1;
      const std::string& verb = expect ? t[1].text : t[0].text;
      if (!(expect ? scenario::findExpect(verb) : scenario::findVerb(verb)))
        missing += entry.path().filename().string() + ":" + std::to_string(line) + " " + (expect ? "expect " : "") + verb + "\n";
    }
  }
  EXPECT_GT(files, 10);
  EXPECT_EQ(missing, "") << "verbs that no linked verb file registers";
}

// Each malformed line stops the run there, with the message that names what was wrong.
TEST(ScenarioVerbsTest, AMalformedLineStopsTheRunWithItsReason) {
  struct Case {
    const char* line;
    const char* message;
  };
  const Case cases[] = {
      {"frobnicate 1", "unknown command \"frobnicate\""},
      {"expect frobnicate", "unknown expectation \"frobnicate\""},
      {"call Canvas Open", "expected Class.member, found \"Open\""},
      {"set Canvas Nowhere.field 1", "unknown class \"Nowhere\""},
      {"expect enabled Canvas Nowhere true", "unknown class \"Nowhere\""},
      {"expect near Canvas 1 2 3 -0.5", "the tolerance must not be negative"},
      {"move Canvas 1 two 3", "\"two\" is not a number"},
      {"move Canvas 0x10 0 0", "\"0x10\" is not a number"},
      {"store set Cash 2147483648", "\"2147483648\" is not a whole number"},
      {"expect angles Canvas 1 2", "expected: expect angles PATH X Y Z [TOLERANCE]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Engine engine;
    testing::internal::CaptureStdout();
    ScenarioResult r = runScenarioText(std::string(c.line) + "\nrun 1\n", ".", 60);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(r.syntaxError);
    EXPECT_NE(out.find(std::string("line 1: malformed: ") + c.message), std::string::npos) << out;
  }
}

// The whole 32-bit range is a whole number, the lowest value too.
TEST(ScenarioVerbsTest, EveryIntIsAWholeNumber) {
  for (int n : {INT_MIN, -1, 0, INT_MAX}) EXPECT_EQ(ScenarioContext::integer({std::to_string(n)}), n);
}

}  // namespace
}  // namespace tw
